/*
 * Checks how messages become marks and selections in a plain text editor, at two levels. The
 * highlighter turns a message's line and column into a text position, marks errors and fatal
 * errors, and selects a single message of any kind. The helper sits on top of it and works out
 * missing lines and columns from the source file. It marks a list's errors at the first highlight
 * after MessagesShown, then just moves the selection until the list is shown again.
 */
#include "framework/messages/message_highlighters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/tests/message_fixtures.h"

using namespace vessaro;
using namespace vessaro::test;
using Marker = PlainTextEditor::RangeMarker;

namespace {

TEST(PlainTextEditor, PositionOfLineAndColumnCountsEveryLineEnd) {
    PlainTextEditor editor;
    editor.SetText("ab\r\ncd\ref\ngh");
    const struct {
        int line, column, position;
    } cases[] = {{1, 1, 0}, {1, 3, 2}, {2, 1, 4}, {3, 2, 8}, {4, 1, 10}, {5, 1, 12}};
    for (const auto& c : cases) EXPECT_EQ(editor.PositionOfLineAndColumn(c.line, c.column), c.position) << c.line;
}

struct Highlighter : ::testing::Test {
    PlainTextEditor editor;
    IntfPtr<TqsSyntaxMemoMessageHighlighter> highlighter{new TqsSyntaxMemoMessageHighlighter(&editor)};
    void SetUp() override { editor.SetText("line one\nline two\n"); }
};

TEST_F(Highlighter, MarksOnlyErrorsAndFatalErrors) {
    const auto list = MakeMessages({{2, "e", nullptr, 0, 5, 3},
                                    {1, "w", nullptr, 1, 0, 4},
                                    {0, "h", nullptr, 1, 1, 1},
                                    {3, "f", nullptr, 1, 5, 2}});
    // Both ends of the range are included, so 0 to 3 covers the whole list.
    highlighter->HighlightMessages(list.get(), 0, 3);
    EXPECT_EQ(editor.Markers(), (std::vector<Marker>{{5, 3, 0}, {14, 2, 0}}));
    highlighter->ClearHighlights();
    highlighter->HighlightMessages(list.get(), 1, 3);
    EXPECT_EQ(editor.Markers(), (std::vector<Marker>{{14, 2, 0}}));
    // A range whose end lies just before its start is empty: it marks nothing and raises nothing.
    highlighter->HighlightMessages(list.get(), 3, 2);
    EXPECT_EQ(editor.Markers().size(), 1u);
}

TEST_F(Highlighter, RangeOutsideTheListOrNoEditorAsserts) {
    const auto list = MakeMessages({{2, "e"}});
    EXPECT_THROW(highlighter->HighlightMessages(nullptr, 0, 0), EAssertionFailed);
    EXPECT_THROW(highlighter->HighlightMessages(list.get(), -1, 0), EAssertionFailed);
    EXPECT_THROW(highlighter->HighlightMessages(list.get(), 0, 1), EAssertionFailed);
    // The range is valid now, so the assertion comes from the missing editor.
    highlighter->SetControl(nullptr);
    EXPECT_THROW(highlighter->HighlightMessages(list.get(), 0, 0), EAssertionFailed);
}

TEST_F(Highlighter, FocusSelectsTheRangeOfAnyKind) {
    const auto list = MakeMessages({{0, "h", nullptr, 1, 2, 3}});
    // The index 99 is outside the list and does no harm, since the position is taken from the
    // message: 9 + 2 = 11. A hint is selected although it would never be marked.
    highlighter->FocusMessagePosition(list.get(), 99, list->GetMessage(0).get());
    EXPECT_EQ(editor.SelStart(), 11);
    EXPECT_EQ(editor.SelLength(), 3);
    EXPECT_TRUE(editor.Markers().empty());
    EXPECT_THROW(highlighter->FocusMessagePosition(list.get(), 0, nullptr), EAssertionFailed);
}

struct BugLogger : TqsLogger {
    std::vector<std::string> bugs;
    void LogBug(const std::string& text, const std::string& context) override { bugs.push_back(text + "|" + context); }
};

TEST_F(Highlighter, FocusWithoutEditorLogsABug) {
    BugLogger logger;
    // The scope is declared after the logger, so it ends before the logger is destroyed.
    LoggerScope scope(logger);
    highlighter->SetControl(nullptr);
    const auto list = MakeMessages({{2, "e"}});
    // Without an editor, focusing logs a bug and returns, whereas marking asserts.
    highlighter->FocusMessagePosition(list.get(), 0, list->GetMessage(0).get());
    EXPECT_EQ(logger.bugs,
              (std::vector<std::string>{"No SyntaxMemo|TqsSyntaxMemoMessageHighlighter .FocusMessagePosition"}));
}

TEST_F(Highlighter, SetControlTakesOnlyEditors) {
    WindowControl panel;
    try {
        highlighter->SetControl(&panel);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid class typecast");
    }
    // The failed call must leave the former editor in place.
    EXPECT_EQ(highlighter->GetControl(), &editor);
    PlainTextEditor other;
    highlighter->SetControl(&other);
    EXPECT_EQ(highlighter->GetControl(), &other);
    EXPECT_TRUE(highlighter->NeedsLineAndColumn());
}

struct Helper : ::testing::Test {
    PlainTextEditor editor;
    IntfPtr<TqsTrivialSyntaxMemoMessageHighlighterHelper> helper{
        new TqsTrivialSyntaxMemoMessageHighlighterHelper(&editor)};
    testing_support::ScratchDirectory scratch;
    std::filesystem::path file;
    void SetUp() override {
        // File and editor hold the same text, so positions worked out from the file fit the
        // editor.
        file = scratch.Write("helper.xml", "<a>\r\n<b>x</c>\r\n");
        editor.SetText("<a>\r\n<b>x</c>\r\n");
    }
};

TEST_F(Helper, MarksAllErrorsOnceAndSelectsEachChosenMessage) {
    const auto source = FileSource(file.string());
    IntfPtr<IqsProcessingMessages> list(new TqsProcessingMessages);
    for (auto [offset, kind] : {std::pair{1, kMessageWarning}, std::pair{9, kMessageError}}) {
        auto m = TqsProcessingMessage::Create("m", offset, 4, kind);
        m->SetSourceInfo(source);
        list->Add(m);
    }
    helper->MessagesShown(list.get());
    // The chosen message is a warning, so it is selected but not marked. The mark that appears
    // belongs to the error at index 1.
    helper->HighlightMessage(list.get(), 0, list->GetMessage(0).get());
    // line and column come from the file
    EXPECT_EQ(list->GetMessage(1)->GetLine(), 1);
    EXPECT_EQ(list->GetMessage(1)->GetColumn(), 4);
    EXPECT_EQ(editor.Markers(), (std::vector<Marker>{{9, 4, 0}}));
    EXPECT_EQ(editor.SelStart(), 1);
    helper->MessagesCleared(list.get());
    EXPECT_TRUE(editor.Markers().empty());
    helper->HighlightMessage(list.get(), 1, list->GetMessage(1).get());
    EXPECT_TRUE(editor.Markers().empty());  // marked once since shown
    EXPECT_EQ(editor.SelStart(), 9);
    // Showing the list again allows one more round of marking.
    helper->MessagesShown(list.get());
    helper->HighlightMessage(list.get(), 0, list->GetMessage(0).get());
    EXPECT_EQ(editor.Markers(), (std::vector<Marker>{{9, 4, 0}}));
    helper->MessagesOfSourceRemoved(source.get(), true);
    EXPECT_TRUE(editor.Markers().empty());
}

TEST_F(Helper, AMessageNeedsASourceInfo) {
    // These messages have no source, so there is no file to take a line and column from.
    const auto list = MakeMessages({{2, "e"}});
    EXPECT_THROW(helper->HighlightMessage(list.get(), 0, list->GetMessage(0).get()), EAssertionFailed);
    EXPECT_THROW(helper->HighlightMessage(list.get(), 0, nullptr), EAssertionFailed);
}

}  // namespace
