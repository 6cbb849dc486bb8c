/*
 * Collects messages from lexers and parsers into lists. A source passes each message to its sink,
 * then to its current list, which asks the context on top of its stack whether to keep it.
 * Contexts count by kind and can refuse errors past a limit, passing the message along their outer
 * links. Lists sort lazily, and a flag records whether sorting is still due.
 */
#include "foundation/messages/processing_messages.h"

#include <algorithm>
#include <typeinfo>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/messages/line_and_col_calculator.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_ProcessingMessages_Imp";
}

IntfPtr<IqsProcessingMessage> TqsProcessingMessage::Create(const std::string& text, int offset, int length,
                                                           std::uint8_t kind) {
    return IntfPtr<IqsProcessingMessage>(new TqsProcessingMessage(text, offset, length, kind));
}

IntfPtr<IqsProcessingMessage> TqsProcessingMessage::CreateError(const std::string& text, int offset, int length) {
    return Create(text, offset, length, kMessageError);
}

IntfPtr<IqsProcessingMessage> TqsProcessingMessage::CreateWarning(const std::string& text, int offset, int length) {
    return Create(text, offset, length, kMessageWarning);
}

// --- contexts

void TqsProcessingContext::ProcessMessage(IqsProcessingMessage* message, bool& accept) {
    QS_ASSERT(message, kUnit);
    // Outer contexts go first and see this as an inner message. They can only clear accept, so one
    // refusal anywhere in the chain is final.
    if (outer_) outer_->ProcessInnerMessage(message, accept);
    // Counting comes before the limit test, so a refused error is counted as well.
    CountMessage(message);
    if (!Accepts(message)) accept = false;
}

void TqsProcessingContext::ProcessInnerMessage(IqsProcessingMessage* message, bool& accept) {
    QS_ASSERT(message, kUnit);
    if (outer_) outer_->ProcessInnerMessage(message, accept);
    // An inner message is counted only when counting is switched on, yet the limit test below runs
    // either way against the errors counted so far.
    if (counting_) CountMessage(message);
    if (!Accepts(message)) accept = false;
}

void TqsProcessingContext::CountMessage(IqsProcessingMessage* message) {
    switch (message->GetKind()) {
        case kMessageHint: ++hints_; break;
        case kMessageWarning: ++warnings_; break;
        case kMessageError:
        case kMessageFatalError: ++errors_; break;
        default: QS_ASSERT(false, kUnit);
    }
}

bool TqsProcessingContext::Accepts(IqsProcessingMessage* message) {
    if (errorLimit_ == -1 || message->GetKind() < kMessageError) return true;
    // The current error is already in the count: with limit 3, errors one and two pass, and the
    // third gives 3 < 3 and is refused. Limit 1 refuses every error counted here.
    return errors_ < errorLimit_;
}

void TqsNonIntrusiveProcessingContext::ProcessMessage(IqsProcessingMessage* message, bool& accept) {
    QS_ASSERT(message, kUnit);
    // Calls ProcessMessage where the base class calls ProcessInnerMessage, so the outer context
    // counts the message even when its counting flag is off.
    if (IntfPtr<IqsProcessingContext> outer = GetOuterContext()) outer->ProcessMessage(message, accept);
    CountMessage(message);
    if (!Accepts(message)) accept = false;
}

// --- message list

IntfPtr<IqsProcessingContext> TqsProcessingMessages::CurrentContext() {
    return contexts_.empty() ? nullptr : contexts_.back();
}

// Pushing does not link the context to the one below. Only the top context is asked about a
// message; others take part only through SetOuterContext.
void TqsProcessingMessages::PushContext(IntfPtr<IqsProcessingContext> context) {
    QS_ASSERT(context, kUnit);
    contexts_.push_back(std::move(context));
}

IntfPtr<IqsProcessingContext> TqsProcessingMessages::PopContext() {
    if (contexts_.empty()) RaiseInternalError("No context to pop", "TqsProcessingMessages.PopContext");
    IntfPtr<IqsProcessingContext> context = contexts_.back();
    contexts_.pop_back();
    return context;
}

IntfPtr<IqsLineAndColCalculator> TqsProcessingMessages::GetLineAndColCalculator() {
    if (!calculator_) calculator_ = IntfPtr<IqsLineAndColCalculator>(new TqsLineAndColCalculator);
    return calculator_;
}

void TqsProcessingMessages::Clear() {
    messages_.clear();
    sorted_ = true;
    // The calculator is created on first request, so there may be none to reset.
    if (calculator_) calculator_->Reset();
}

void TqsProcessingMessages::Add(IntfPtr<IqsProcessingMessage> message) {
    QS_ASSERT(message, kUnit);
    bool accept = true;
    // Without a context every message is accepted.
    if (IntfPtr<IqsProcessingContext> context = CurrentContext()) context->ProcessMessage(message.get(), accept);
    if (!accept) return;
    messages_.push_back(std::move(message));
    sorted_ = false;
}

void TqsProcessingMessages::SetSourceInfoOfAll(IntfPtr<IqsSourceInfo> info) {
    for (const auto& message : messages_) message->SetSourceInfo(info);
}

IntfPtr<IqsProcessingMessage> TqsProcessingMessages::GetMessage(int index) {
    // Also catches the -1 that FindRangeOfSource leaves in first and last when it finds nothing.
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return messages_[static_cast<size_t>(index)];
}

void TqsProcessingMessages::Sort() {
    if (sorted_) return;
    // By source name (ASCII case ignored), then by offset; messages without a
    // source compare equal to every other.
    std::stable_sort(messages_.begin(), messages_.end(), [](const auto& a, const auto& b) {
        IntfPtr<IqsSourceInfo> sa = a->GetSourceInfo(), sb = b->GetSourceInfo();
        if (!sa || !sb) return false;
        const int byName = CompareText(sa->GetName(), sb->GetName());
        if (byName != 0) return byName < 0;
        return a->GetOffset() < b->GetOffset();
    });
    sorted_ = true;
}

int TqsProcessingMessages::CountOfKinds(MessageKinds kinds) {
    // The set is a bit mask: errors and fatal errors are bits 4 and 8, together 12. A kind of 8 or
    // more has no bit and is never counted.
    return static_cast<int>(std::count_if(messages_.begin(), messages_.end(),
                                          [kinds](const auto& m) { return (MessageKindBit(m->GetKind()) & kinds) != 0; }));
}

int TqsProcessingMessages::ErrorCount() {
    return CountOfKinds(MessageKindBit(kMessageError) | MessageKindBit(kMessageFatalError));
}

bool TqsProcessingMessages::FindRangeOfSource(const std::string& name, int& first, int& last) {
    // Sorting brings the messages of one source together, so the scan can stop at the first other
    // name after a match. For sources a, b, b, c and name b, first is 1 and last is 2. This
    // reorders the list, so indexes taken earlier may no longer fit.
    Sort();
    first = last = -1;
    for (int i = 0; i < Count(); ++i) {
        IntfPtr<IqsSourceInfo> info = messages_[static_cast<size_t>(i)]->GetSourceInfo();
        // Each message visited must have a source.
        QS_ASSERT(info, kUnit);
        if (AnsiSameText(info->GetName(), name)) {
            if (first == -1) first = i;
            last = i;
        } else if (first != -1) {
            break;
        }
    }
    return first != -1;
}

void TqsProcessingMessages::MakeLineAndColInfo(const std::string& name, const char* buffer, int length) {
    GetLineAndColCalculator()->CalculateForBuffer(this, name, buffer, length);
}

// First in current list order: order of arrival until a sort, by source name and offset
// afterwards.
IntfPtr<IqsProcessingMessage> TqsProcessingMessages::FirstError() {
    for (const auto& message : messages_)
        if (IsErrorKind(message->GetKind())) return message;
    return nullptr;
}

void TqsProcessingMessages::RemoveMessagesOfSource(IqsSourceInfo* info, bool byIdentity) {
    QS_ASSERT(info, kUnit);
    const std::string name = info->GetName();
    // Walks backwards so that an erase shifts only entries already visited. The remaining messages
    // keep their order, so the sorted flag needs no change.
    for (size_t i = messages_.size(); i-- > 0;) {
        IntfPtr<IqsSourceInfo> own = messages_[i]->GetSourceInfo();
        if (!own) continue;
        // By identity, only messages sharing this very source object go; otherwise a matching name
        // is enough.
        if (byIdentity ? own.get() == info : AnsiSameText(own->GetName(), name)) messages_.erase(messages_.begin() + static_cast<long>(i));
    }
}

// --- message source

void TqsMessageSource::AddMessage(IntfPtr<IqsProcessingMessage> message) {
    // The sink comes first and so also hears of messages the list then refuses.
    if (sink_) sink_->ReceiveMessage(message.get());
    // Read before the move below, after which the pointer must not be used.
    const bool error = IsErrorKind(message->GetKind());
    if (current_) current_->Add(std::move(message));
    if (error) ++errorCount_;
}

void TqsMessageSource::ResetMessages() {
    current_ = std::move(next_);
    // The next list serves one reset only. Unless SetNextProcessingMessages is called again, the
    // following reset leaves no current list, and messages then reach just the sink and the error
    // count.
    next_.reset();
    errorCount_ = 0;
}

}  // namespace vessaro
