// The Qt memo through its real widget: files load and save byte for byte,
// typed keys and Enter keep the text's own line ends, Ctrl+Z takes a grouped
// edit back at once, the key table's keys reach the controller, and the
// highlighter's marks and the editor character set reach Scintilla; the
// lines Scintilla's index gives are the headless memo's.

#include <QTest>

#include "editors/memo/memo_routines.h"
#include "editors/qt/qt_syntax_memo.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/tests/message_fixtures.h"
#include "framework/tests/property_fixture.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;

// Shows the memo with the focus in it, as a user finds it.
void Show(TQtSyntaxMemo& widget) {
    widget.resize(400, 200);
    widget.show();
    // Key events are meant for the active window's focused widget, so the window is activated
    // before the focus is set, and the events are processed before a test starts typing.
    widget.activateWindow();
    widget.setFocus();
    QApplication::processEvents();
}

// One file to load and save: bytes is its exact content and utf8 the mode the memo must choose for
// it.
struct FileCase {
    const char* name;
    std::string bytes;
    bool utf8;
};

// Both texts mix CR LF, lone LF and lone CR. The second holds \xe9 followed by a space, which is
// not valid UTF-8, so its bytes have to survive in the other mode.
const FileCase kFiles[] = {
    {"UTF-8 with CR LF, lone LF and lone CR", "unit A;\r\nvar x: Integer;\ny := '\xc3\xa9\xe2\x82\xac';\rend.\r\n", true},
    {"Windows-1252 bytes with every line end", "caf\xe9 \x80\r\n\x93quoted\x94\nline\r\n\rlast \x81\xff", false},
};

TEST(QtSyntaxMemo, LoadsAndSavesEveryByte) {
    ScratchDirectory dir;
    for (const FileCase& file : kFiles) {
        SCOPED_TRACE(file.name);
        TQtSyntaxMemo widget;
        TqsSyntaxMemo& memo = widget.Memo();
        memo.LoadFromFile(dir.Write("in.pas", file.bytes));
        EXPECT_EQ(memo.GetText(), file.bytes);
        EXPECT_EQ(widget.InUtf8Mode(), file.utf8);
        EXPECT_FALSE(memo.GetModified());
        Show(widget);
        // The caret goes to the end, so the typed letter and the Backspace work on the last
        // position and leave the bytes before it alone.
        memo.SetSelection(memo.TextLength(), 0);
        // Typing a letter and removing it sends the text through the editor and sets the modified
        // flag, so the saved bytes are not just an untouched copy of what was loaded.
        QTest::keyClicks(&widget, QStringLiteral("x"));
        EXPECT_TRUE(memo.GetModified());
        QTest::keyClick(&widget, Qt::Key_Backspace);
        memo.SaveToFile(dir.File("out.pas"));
        EXPECT_FALSE(memo.GetModified());
        EXPECT_EQ(dir.Read("out.pas"), file.bytes);
    }
}

TEST(QtSyntaxMemo, EnterAddsTheTextsOwnLineEnd) {
    // The first line end in the text decides: "a\nb\r\nc" gets LF although CR LF follows. A text
    // without a line end gets CR LF.
    const struct {
        const char* name;
        std::string text;
        std::string lineBreak;
    } cases[] = {
        {"CR LF", "unit A;\r\nend.", "\r\n"},
        {"LF", "unit A;\nend.\n", "\n"},
        {"CR", "unit A;\rend.", "\r"},
        {"LF first, then CR LF", "a\nb\r\nc", "\n"},
        {"no line end", "end.", "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TQtSyntaxMemo widget;
        widget.Memo().LoadFromBytes(c.text);
        Show(widget);
        widget.Memo().SetSelection(widget.Memo().TextLength(), 0);
        QTest::keyClicks(&widget, QStringLiteral("ok"));
        QTest::keyClick(&widget, Qt::Key_Return);
        QTest::keyClicks(&widget, QStringLiteral("z"));
        // For "unit A;\nend.\n" this expects the old text followed by "ok", LF and "z". The whole
        // text is compared, so a change to the earlier line ends would show as well.
        EXPECT_EQ(widget.Memo().GetText(), c.text + "ok" + c.lineBreak + "z");
    }
}

TEST(QtSyntaxMemo, CtrlZTakesAGroupedEditBackInOneStep) {
    const std::string text = "one\r\ntwo\nthree";
    TQtSyntaxMemo widget;
    TqsSyntaxMemo& memo = widget.Memo();
    memo.LoadFromBytes(text);
    Show(widget);
    memo.BeginUndoGroup(34);
    // The words start at 0, 5 and 9, counting CR LF as two positions. Each replacement is as long
    // as the word it replaces, so the later positions stay right.
    memo.ReplaceRange(0, 3, "ONE");
    memo.ReplaceRange(5, 3, "TWO");
    memo.ReplaceRange(9, 5, "THREE");
    memo.EndUndoGroup();
    EXPECT_EQ(memo.GetText(), "ONE\r\nTWO\nTHREE");
    QTest::keyClick(&widget, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo.GetText(), text);
    // One undo leads back to the loaded state, and loading is not itself a step that can be
    // undone.
    EXPECT_FALSE(memo.GetModified());
    EXPECT_FALSE(memo.CanUndo());
}

TEST(QtSyntaxMemo, TypingSendsChangeNoticesThatUpdateModeHolds) {
    TQtSyntaxMemo widget;
    TqsSyntaxMemo& memo = widget.Memo();
    memo.LoadFromBytes("a\nb");
    int notices = 0;
    memo.SetOnChange([&] { ++notices; });
    Show(widget);
    // Position 3 is the end of "a\nb", so Enter there adds a third, empty line.
    memo.SetSelection(3, 0);
    QTest::keyClick(&widget, Qt::Key_Return);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(memo.LineCount(), 3);
    memo.BeginUpdate();
    // Two keys are typed while updates are held. The count stays at 1 until EndUpdate, which sends
    // one notice for both and brings it to 2.
    QTest::keyClicks(&widget, QStringLiteral("cd"));
    EXPECT_EQ(notices, 1);
    memo.EndUpdate();
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(memo.LineText(2), "cd");
}

// The Qt memo takes its lines from Scintilla's index, not from a copy of
// the text: they must end where the headless memo's do.
TEST(QtSyntaxMemo, ScintillasLinesAreTheHeadlessMemosLines) {
    // The texts put CR and LF next to each other in different orders, where splitting is easiest
    // to get wrong. In "\r\n\n\r\r\n" the ends are CR LF, LF, CR and CR LF, which makes five
    // lines.
    for (const char* text : {"", "a", "a\r\nb\nc\rd", "\r\n\n\r\r\n", "x\r\r\n\n\ry\r", "end\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        TQtSyntaxMemo widget;
        TqsSyntaxMemo& qt = widget.Memo();
        qt.LoadFromBytes(text);
        TqsSyntaxMemo headless;
        headless.LoadFromBytes(text);
        // An assertion rather than an expectation, because the loop below takes its range from the
        // line count and would be misleading if the counts differed.
        ASSERT_EQ(qt.LineCount(), headless.LineCount());
        // Runs from -1 to the line count, one step outside the valid lines on both sides, so the
        // two memos must agree on out-of-range lines too. The positions below are treated the same
        // way.
        for (int line = -1; line <= headless.LineCount(); ++line) {
            EXPECT_EQ(qt.LineStart(line), headless.LineStart(line)) << line;
            EXPECT_EQ(qt.LineText(line), headless.LineText(line)) << line;
        }
        for (int position = -1; position <= headless.TextLength() + 1; ++position)
            EXPECT_EQ(qt.LineOfPosition(position), headless.LineOfPosition(position)) << position;
    }
}

// Notes each command in the order it arrives and leaves the number as it was passed.
struct RecordingController : TInterfacedObject, IqsSyntaxMemoController {
    void HandleCommand(TqsSyntaxMemo&, int& command) override { commands.push_back(command); }
    std::vector<int> commands;
};

TEST(QtSyntaxMemo, KeysOfTheTableGoToTheControllerNotIntoTheText) {
    TQtSyntaxMemo widget;
    widget.Memo().LoadFromBytes("ab");
    IntfPtr<RecordingController> controller(new RecordingController);
    widget.Memo().SetController(controller);
    Show(widget);
    widget.Memo().SetSelection(2, 0);
    QTest::keyClick(&widget, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(&widget, Qt::Key_F3);
    QTest::keyClick(&widget, Qt::Key_R, Qt::ControlModifier);
    // A plain letter is not in the key table, so it must reach the text; the final "abf" also
    // shows that the three keys before it typed nothing.
    QTest::keyClicks(&widget, QStringLiteral("f"));
    EXPECT_EQ(controller->commands, (std::vector<int>{150, 152, 151}));
    EXPECT_EQ(widget.Memo().GetText(), "abf");
}

TEST(QtSyntaxMemo, TheHighlightersMarksShowAsAnIndicator) {
    TQtSyntaxMemo widget;
    TqsSyntaxMemo& memo = widget.Memo();
    memo.LoadFromBytes("unit A;\r\nvar\rx: Integer;\nend.");
    IntfPtr<TqsSyntaxMemoMessageHighlighter> highlighter(new TqsSyntaxMemoMessageHighlighter(&memo));
    const auto list = test::MakeMessages({{2, "unknown type", nullptr, 2, 3, 7}, {3, "no end", nullptr, 3, 0, 4}});
    highlighter->HighlightMessages(list.get(), 0, 1);
    EXPECT_EQ(widget.MarkedRanges(), (std::vector<std::pair<int, int>>{{16, 23}, {25, 29}}));
    // Focusing a message selects its range, which shows in SelText apart from the indicator marks.
    highlighter->FocusMessagePosition(list.get(), 0, list->GetMessage(0).get());
    EXPECT_EQ(memo.SelText(), "Integer");
    highlighter->ClearHighlights();
    EXPECT_TRUE(widget.MarkedRanges().empty());
}

using QtEditorCharset = testing_support::PropertySystemFixture;

TEST_F(QtEditorCharset, TheSettingsNumberBecomesTheStyleCharacterSet) {
    TQtSyntaxMemo widget;
    AddGlobal("EditorCharset", "Editor")->AssignValue("238");
    ApplyEditorCharset(widget.Memo());
    // Samples two ordinary styles and the default one, since the character set is stored for each
    // style and setting the default alone would not prove the others.
    for (const int style : {0, 5, static_cast<int>(QsciScintillaBase::STYLE_DEFAULT)})
        EXPECT_EQ(widget.SendScintilla(QsciScintillaBase::SCI_STYLEGETCHARACTERSET, static_cast<unsigned long>(style)), 238)
            << style;
}

TEST(QtSyntaxMemo, WordWrapReachesScintilla) {
    TQtSyntaxMemo widget;
    // Read from the Scintilla control and not from the memo, so the test notices a setting that
    // stays in the memo. Switching off again checks both directions.
    EXPECT_EQ(widget.wrapMode(), QsciScintilla::WrapNone);
    widget.Memo().SetWordWrap(true);
    EXPECT_EQ(widget.wrapMode(), QsciScintilla::WrapWord);
    widget.Memo().SetWordWrap(false);
    EXPECT_EQ(widget.wrapMode(), QsciScintilla::WrapNone);
}

}  // namespace
}  // namespace vessaro
