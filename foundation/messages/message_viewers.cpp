/*
 * Prints shown messages to a stream and keeps the list, so that later clearing or removal acts on
 * that same shared list. An optional helper is told of each of these steps before the viewer
 * carries it out.
 */
#include "foundation/messages/message_viewers.h"

#include <iostream>

#include "foundation/base/errors.h"

namespace vessaro {

IntfPtr<IqsErrorViewer>& TheErrorViewer() {
    static IntfPtr<IqsErrorViewer> viewer;
    return viewer;
}

void WriteMessages(IqsProcessingMessages* messages, std::ostream& out) {
    for (int i = 0; i < messages->Count(); ++i) {
        IntfPtr<IqsProcessingMessage> m = messages->GetMessage(i);
        // The kind is an 8-bit integer, which a stream would otherwise print as a character.
        out << static_cast<int>(m->GetKind()) << ' ' << m->GetLine() << ':' << m->GetColumn() << ' ' << m->GetText()
            << '\n';
    }
}

// The stream is not owned and must outlive the viewer.
HeadlessMessageViewer::HeadlessMessageViewer(std::ostream* out) : out_(out ? out : &std::cerr) {}

void HeadlessMessageViewer::ShowMessages(IntfPtr<IqsProcessingMessages> messages) {
    QS_ASSERT(messages, "QS_HeadlessMessageViewer");
    if (helper_) helper_->MessagesShown(messages.get());
    shown_ = messages;
    WriteMessages(messages.get(), *out_);
}

void HeadlessMessageViewer::Clear() {
    if (!shown_) return;
    // Told first, while the list still holds its messages.
    if (helper_) helper_->MessagesCleared(shown_.get());
    shown_->Clear();
    shown_.reset();
}

void HeadlessMessageViewer::RemoveMessagesOfSource(IqsSourceInfo* info, bool byIdentity) {
    if (helper_) helper_->MessagesOfSourceRemoved(info, byIdentity);
    if (shown_) shown_->RemoveMessagesOfSource(info, byIdentity);
}

}  // namespace vessaro
