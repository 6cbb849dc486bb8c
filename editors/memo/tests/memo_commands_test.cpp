// The memo's key table hands its commands to the controller set on it;
// other keys and memos without a controller do nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/memo/syntax_memo.h"
#include "editors/memo/headless_text_store.h"
#include "framework/messages/message_highlighters.h"
#include "framework/tests/message_fixtures.h"

namespace vessaro {
namespace {

// Drives a headless memo through its public calls and checks what comes out at the other side.
// This controller records each memo and command it is handed, in order, so a test can compare the
// whole run with an expected list. The later tests check the look and the positions the message
// highlighter computes.
struct RecordingController : TInterfacedObject, IqsSyntaxMemoController {
    void HandleCommand(TqsSyntaxMemo& memo, int& command) override {
        memos.push_back(&memo);
        commands.push_back(command);
    }
    std::vector<TqsSyntaxMemo*> memos;
    std::vector<int> commands;
};

TEST(MemoCommands, KeysOfTheTableGoToTheController) {
    const struct {
        const char* key;
        int command;
    } keys[] = {{"Ctrl+F", 150}, {"Ctrl+R", 151}, {"F3", 152}, {"Ctrl+Z", 0}, {"F", 0}, {"Shift+F3", 0}};
    TqsSyntaxMemo memo;
    IntfPtr<RecordingController> controller(new RecordingController);
    memo.SetController(controller);
    std::vector<int> expected;
    for (const auto& key : keys) {
        // KeyPressed must be true just for keys with a command; "F" and "Shift+F3" show that part
        // of a key text, or one with an added modifier, does not match.
        EXPECT_EQ(memo.KeyPressed(key.key), key.command != 0) << key.key;
        if (key.command) expected.push_back(key.command);
    }
    EXPECT_EQ(controller->commands, expected);
    for (TqsSyntaxMemo* handled : controller->memos) EXPECT_EQ(handled, &memo);
}

TEST(MemoCommands, WithoutAControllerACommandDoesNothing) {
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("text");
    EXPECT_TRUE(memo.KeyPressed("Ctrl+F"));
    EXPECT_EQ(memo.GetText(), "text");
    // The test's own reference keeps the recorder readable after the memo lets go of it; only the
    // 200 sent while it was set may appear.
    IntfPtr<RecordingController> controller(new RecordingController);
    memo.SetController(controller);
    memo.HandleCommand(kMemoCommandInspectElement);
    memo.SetController(nullptr);
    memo.HandleCommand(kMemoCommandFind);
    EXPECT_EQ(controller->commands, std::vector<int>{200});
}

TEST(MemoLook, HideSelectionWordWrapAndFontReachTheStore) {
    TqsSyntaxMemo memo;
    EXPECT_TRUE(memo.HideSelection());
    memo.SetHideSelection(false);
    memo.SetWordWrap(true);
    memo.SetFont({"Courier", 12, 238});
    // The leading false is hideSelection, followed by wordWrap and hasFont, so both setters and
    // SetFont must have taken effect.
    const MemoLook expected{false, true, true, {"Courier", 12, 238}};
    EXPECT_EQ(memo.Look(), expected);
    memo.RemoveFont();
    EXPECT_EQ(memo.Font(), nullptr);
}

TEST(MemoMessages, TheHighlighterMarksErrorsAndSelectsTheChosenMessage) {
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("unit A;\r\nvar\rx: Integer;\nend.");
    IntfPtr<TqsSyntaxMemoMessageHighlighter> highlighter(new TqsSyntaxMemoMessageHighlighter(&memo));
    // The messages' rows and columns count from 0. Row 2 starts at byte 13, since CR LF and the
    // lone CR each end one line, and column 3 makes 16, where the 7 bytes of "Integer" begin.
    const auto list = test::MakeMessages({{2, "unknown type", nullptr, 2, 3, 7}, {1, "note", nullptr, 3, 0, 4}});
    highlighter->HighlightMessages(list.get(), 0, 1);
    const auto& markers = dynamic_cast<HeadlessTextStore&>(memo.Store()).Markers();
    EXPECT_EQ(markers, (std::vector<PlainTextEditor::RangeMarker>{{16, 7, 0}}));
    // Row 3 starts at byte 25, after the lone LF, and its 4 bytes are "end."; this message got no
    // marker above but can still be selected.
    highlighter->FocusMessagePosition(list.get(), 1, list->GetMessage(1).get());
    EXPECT_EQ(memo.SelText(), "end.");
}

}  // namespace
}  // namespace vessaro
