#include "sourceanalysis/doctags/alpha_tag_content_processor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "sourceanalysis/doctags/unit_doc_schema.h"

namespace vessaro {

namespace {

const char* const kUnit = "L1Vessaro_AlphaTagContentProcessor";

// Positions inside the fragment (addresses in the comment's working copy)
// become offsets in the source file.
class TPrivate_DocumentPositionTranslator : public TInterfacedObject, public IqsDocumentPositionTranslator {
public:
    explicit TPrivate_DocumentPositionTranslator(std::intptr_t offset) : offset_(offset) {}
    std::intptr_t Translate(std::intptr_t position) override {
        std::intptr_t result = 0;
        if (__builtin_add_overflow(position, offset_, &result)) RaiseInternalError("Integer overflow", kUnit);
        return result;
    }

private:
    std::intptr_t offset_;
};

// The unreadable markups of one text a tag's text is read past.
constexpr int kMaxUnreadableMarkups = 64;

// The '<' (else the '&') at or before the index where the parser found
// markup it could not read; npos when there is none.
size_t MarkupStartBefore(const std::string& text, std::intptr_t index) {
    if (index < 0 || text.empty()) return std::string::npos;
    const size_t from = std::min(static_cast<size_t>(index), text.size() - 1);
    const size_t lessThan = text.find_last_of('<', from);
    if (lessThan != std::string::npos) return lessThan;
    return text.find_last_of('&', from);
}

std::string EscapedAsText(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '<')
            escaped += "&lt;";
        else if (c == '&')
            escaped += "&amp;";
        else
            escaped += c;
    }
    return escaped;
}

// The marks of a '<' or '&' kept as text, written escaped.
std::string TextMarksEscaped(const std::string& content) {
    if (content.find_first_of(std::string_view("\x01\x02", 2)) == std::string::npos) return content;
    std::string escaped;
    for (const char c : content) {
        if (c == '\x01')
            escaped += "&lt;";
        else if (c == '\x02')
            escaped += "&amp;";
        else
            escaped += c;
    }
    return escaped;
}

}  // namespace

TQ4R_AlphaTagContentXMLProcessor::TQ4R_AlphaTagContentXMLProcessor()
    : parser_(new TqsQ4RMLParser), descType_(TheUnitDocDTD().Desc) {
    // A comment is the author's text: a "<" or "&" that is no markup stays text.
    parser_->GetSettings()->SetStrayMarkupAsText(true);
}

void TQ4R_AlphaTagContentXMLProcessor::ProcessTagContent(const char* start, std::int32_t length,
                                                         const char* sourcePosition, TJavaDocTag* tag) {
    QS_ASSERT(tag != nullptr, kUnit);
    QS_ASSERT(source_ && source_->GetBufferAddress() != 0, kUnit);
    QS_ASSERT(length >= 0, kUnit);
    // The parser reads a copy of the text, where markup found unreadable is
    // blanked out; its messages belong to the source.
    std::string text(start, static_cast<size_t>(length));
    const auto base = static_cast<std::intptr_t>(source_->GetBufferAddress());
    const std::intptr_t fragmentOffset = reinterpret_cast<std::intptr_t>(sourcePosition) - base;
    std::intptr_t offset = 0;
    if (__builtin_sub_overflow(fragmentOffset, reinterpret_cast<std::intptr_t>(text.data()), &offset))
        RaiseInternalError("Integer overflow", kUnit);
    const IntfPtr<IqsDocumentPositionTranslator> translator(new TPrivate_DocumentPositionTranslator(offset));
    const IntfPtr<IqsSourceInfo> fragment(new TqsSourceInfo(source_->GetName(), source_->IsFileBased(),
                                                            source_->GetText(), source_->IsMarkupSource()));
    fragment->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.data()));
    fragment->SetNumber(source_->GetNumber());
    // Control characters that mark a '<' or '&' kept as text can only be
    // used when the author's text holds none.
    const bool canMark = text.find_first_of(std::string_view("\x01\x02", 2)) == std::string::npos;
    std::vector<IntfPtr<IqsProcessingMessage>> keptAsText;
    std::string content;
    for (int attempt = 0;; ++attempt) {
        const IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
        parser_->SetNextProcessingMessages(messages);
        TSGML_element element(descType_->InternedName);
        const bool ok = parser_->ParseIntoElement(fragment, 0, length, &element, translator);
        IntfPtr<IqsProcessingMessage> error = messages->FirstError();
        // The first markup error names where the unreadable markup starts:
        // its '<' (or '&') becomes text, and the text is read again.
        const size_t at = error ? MarkupStartBefore(text, error->GetOffset() - fragmentOffset) : std::string::npos;
        if (ok || !error || !canMark || at == std::string::npos || attempt >= kMaxUnreadableMarkups) {
            if (ok) {
                content = element.GetSubElementXMLText();
            } else {
                // Past help: every '<' and '&' of the text is the author's.
                content = EscapedAsText(std::string(start, static_cast<size_t>(length)));
                keptAsText.push_back(error ? error : TqsProcessingMessage::CreateWarning("", 0, 0));
                keptAsText.back()->SetOffset(static_cast<int>(fragmentOffset));
            }
            for (int i = 0; i < messages->Count(); ++i)
                if (!IsErrorKind(messages->GetMessage(i)->GetKind())) Report(messages->GetMessage(i), fragment);
            break;
        }
        error->SetOffset(static_cast<int>(fragmentOffset + static_cast<std::intptr_t>(at)));
        keptAsText.push_back(error);
        text[at] = text[at] == '<' ? '\x01' : '\x02';
    }
    for (const IntfPtr<IqsProcessingMessage>& message : keptAsText) {
        const std::string reason = message->GetText();
        message->SetKind(kMessageWarning);
        message->SetText("Markup that cannot be read" + (reason.empty() ? std::string() : " (" + reason + ")") +
                         " is kept as text");
        Report(message, fragment);
    }
    tag->Content = TextMarksEscaped(content);
}

void TQ4R_AlphaTagContentXMLProcessor::Report(IntfPtr<IqsProcessingMessage> message, const IntfPtr<IqsSourceInfo>& fragment) {
    if (!messages_) return;
    if (!message->GetSourceInfo() || message->GetSourceInfo() == fragment) message->SetSourceInfo(source_);
    messages_->Add(std::move(message));
}

}  // namespace vessaro
