#pragma once
// The application's default message highlighter helper (the service the
// message grid asks for): picking a message opens its source file in an
// editor that can highlight messages, marks every message of that file once
// and puts the caret on the picked one. It remembers the view numbers of the
// editors it marked, so that it can clear them again.

#include <string>
#include <vector>

#include "foundation/messages/message_viewers.h"
#include "framework/components/component_base.h"

namespace vessaro {

class TqsQ4XMessageViewerHighlighterHelper : public TqsServiceBase, public virtual IqsMessageViewerHighlighterHelper {
public:
    TqsQ4XMessageViewerHighlighterHelper();

    // The grid's calls: a new list resets the marks (as does clearing it);
    // removing a source's messages is SourceChanged for it.
    void MessagesShown(IqsProcessingMessages*) override { ClearAllMarks(); }
    void HighlightMessage(IqsProcessingMessages* messages, int value, IqsProcessingMessage* message) override;
    void MessagesCleared(IqsProcessingMessages*) override { ClearAllMarks(); }
    void MessagesOfSourceRemoved(IqsSourceInfo* info, bool) override { SourceChanged(info); }

    void ClearAllMarks();
    // Clears the marks of the source's editor and forgets it, so that the
    // next pick marks its messages anew.
    void SourceChanged(IqsSourceInfo* source);

    // The view numbers of the editors that carry marks.
    const std::vector<int>& MarkedEditors() const { return marked_; }

private:
    void PrepareEditorAndMark(IqsSourceInfo* source, IqsProcessingMessages* messages);
    void ClearMarksOf(int viewNumber);

    std::vector<int> marked_;
};

// Queues the helper as the service the message grid asks for.
void QueueMessageHighlighterHelper();

}  // namespace vessaro
