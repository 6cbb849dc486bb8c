/*
 * Builds message lists from short specs and records what a viewer tells its highlighter helper, so
 * tests can compare plain values. MakeMessages turns specs into real messages in the given order,
 * and RecordingHelper adds one line per call, which makes the order of calls checkable too.
 */
#pragma once
// Message lists and a recording highlighter helper for the message viewer tests.

#include <string>
#include <vector>

#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/message_viewers.h"

namespace vessaro::test {

// Kinds run from 0 for a hint over 1 and 2 for warning and error to 3 for a fatal error. Line and
// column count from zero.
struct MessageSpec {
    std::uint8_t kind;
    std::string text;
    IntfPtr<IqsSourceInfo> source = nullptr;
    int line = 0;
    int column = 0;
    int length = 1;
};

inline IntfPtr<IqsSourceInfo> FileSource(const std::string& name) {
    return IntfPtr<IqsSourceInfo>(new TqsSourceInfo(name, true, "", true));
}

inline IntfPtr<IqsProcessingMessages> MakeMessages(const std::vector<MessageSpec>& specs) {
    IntfPtr<IqsProcessingMessages> list(new TqsProcessingMessages);
    for (const MessageSpec& s : specs) {
        // The offset is 0 for every message, so tests that depend on offsets create their messages
        // themselves.
        auto m = TqsProcessingMessage::Create(s.text, 0, s.length, s.kind);
        m->SetSourceInfo(s.source);
        m->SetLine(s.line);
        m->SetColumn(static_cast<std::uint16_t>(s.column));
        list->Add(m);
    }
    return list;
}

// Writes each call as a short line.
struct RecordingHelper : TInterfacedObject, IqsMessageViewerHighlighterHelper {
    std::vector<std::string> calls;
    void MessagesShown(IqsProcessingMessages*) override { calls.push_back("shown"); }
    void HighlightMessage(IqsProcessingMessages*, int index, IqsProcessingMessage* message) override {
        calls.push_back("highlight " + std::to_string(index) + " " + message->GetText());
    }
    void MessagesCleared(IqsProcessingMessages* messages) override {
        // A null list is recorded differently, since a viewer may clear when it has no list.
        calls.push_back(messages ? "cleared" : "cleared nil");
    }
    void MessagesOfSourceRemoved(IqsSourceInfo* info, bool byIdentity) override {
        calls.push_back("removed " + info->GetName() + (byIdentity ? " by identity" : ""));
    }
};

}  // namespace vessaro::test
