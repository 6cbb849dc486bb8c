// Undo groups, the modified flag and the update mode of the memo.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editors/memo/syntax_memo.h"
#include "foundation/tests/scratch_directory.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;

// Exercises the memo's edit history, modified flag and update mode by running short sessions and
// checking the text, the flag or the number of notices along the way. Each step works on the state
// the earlier ones left, so adding or moving a step changes what the later expectations mean. The
// sample text ends its lines with CR LF, LF and CR, so a comparison after undo, redo or saving
// also shows that line ends are not unified.
const std::string kText = "one\r\ntwo\nthree\r";

TEST(MemoUndo, AGroupedEditUndoesInOneStep) {
    TqsSyntaxMemo memo;
    memo.LoadFromBytes(kText);
    // This edit comes before the group and stays a step of its own: the first Undo below takes
    // back the group, the second this edit.
    memo.ReplaceRange(0, 3, "ONE");
    memo.BeginUndoGroup(34);
    EXPECT_EQ(memo.UndoGroupCode(), 34);
    // "two" starts at 5, behind the CR LF at 3 and 4, and "three" at 9, behind the lone LF at 8.
    // The replacements keep the lengths, so offsets of the original text stay valid until ">" is
    // inserted.
    memo.ReplaceRange(5, 3, "TWO");
    memo.BeginUndoGroup(1);  // a nested group belongs to the outer one
    memo.ReplaceRange(9, 5, "THREE");
    // Closes only the nested group. The insert of ">" that follows still joins the step that the
    // last EndUndoGroup completes.
    memo.EndUndoGroup();
    memo.SetSelection(0, 0);
    memo.SetSelText(">");
    memo.EndUndoGroup();
    EXPECT_EQ(memo.GetText(), ">ONE\r\nTWO\nTHREE\r");
    memo.Undo();
    EXPECT_EQ(memo.GetText(), "ONE\r\ntwo\nthree\r");
    memo.Undo();
    EXPECT_EQ(memo.GetText(), kText);
    EXPECT_FALSE(memo.CanUndo());
    memo.Redo();
    memo.Redo();
    EXPECT_EQ(memo.GetText(), ">ONE\r\nTWO\nTHREE\r");
    EXPECT_FALSE(memo.CanRedo());
}

TEST(MemoUndo, EditsOutsideGroupsUndoOneByOne) {
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("ab");
    memo.BeginUndoGroup(34);
    memo.EndUndoGroup();  // an empty group is no step
    memo.ReplaceRange(2, 0, "c");
    // This insert starts where the previous one ended, and still the two are not merged into one
    // step.
    memo.ReplaceRange(3, 0, "d");
    memo.Undo();
    EXPECT_EQ(memo.GetText(), "abc");
    memo.Undo();
    EXPECT_EQ(memo.GetText(), "ab");
    EXPECT_FALSE(memo.CanUndo());
}

TEST(MemoUndo, LoadingForgetsTheHistory) {
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("a");
    memo.SetText("b");
    memo.LoadFromBytes("c");
    EXPECT_FALSE(memo.CanUndo());
    EXPECT_FALSE(memo.GetModified());
}

// The modified flag after each step of a session, from a loaded file.
struct ModifiedStep {
    const char* step;
    std::function<void(TqsSyntaxMemo&, const std::string& file)> run;
    bool modified;
};

TEST(MemoModified, FollowsEditsUndoAndSaves) {
    ScratchDirectory dir;
    const std::string file = dir.Write("in.pas", kText);
    const ModifiedStep steps[] = {
        {"loaded", [](TqsSyntaxMemo& m, const std::string& f) { m.LoadFromFile(f); }, false},
        {"typed", [](TqsSyntaxMemo& m, const std::string&) { m.SetSelText("x"); }, true},
        {"undone to the file", [](TqsSyntaxMemo& m, const std::string&) { m.Undo(); }, false},
        {"redone", [](TqsSyntaxMemo& m, const std::string&) { m.Redo(); }, true},
        {"saved", [](TqsSyntaxMemo& m, const std::string& f) { m.SaveToFile(f); }, false},
        {"undone past the save", [](TqsSyntaxMemo& m, const std::string&) { m.Undo(); }, true},
        {"redone to the save", [](TqsSyntaxMemo& m, const std::string&) { m.Redo(); }, false},
        {"marked modified", [](TqsSyntaxMemo& m, const std::string&) { m.SetModified(true); }, true},
        {"marked unmodified", [](TqsSyntaxMemo& m, const std::string&) { m.SetModified(false); }, false},
        {"undone, then edited: the save is out of reach",
         [](TqsSyntaxMemo& m, const std::string&) {
             // The text here is the saved one, "x" and the sample. Undo takes back the "x", and
             // typing "y" drops the redo step that led to the saved text. Undoing the "y" then
             // gives the text as first loaded, which differs from the file, so the memo counts as
             // modified.
             m.Undo();
             m.SetSelText("y");
             m.Undo();
         },
         true},
        {"whole text set", [](TqsSyntaxMemo& m, const std::string&) { m.SetText(kText); }, true},
    };
    TqsSyntaxMemo memo;
    for (const ModifiedStep& step : steps) {
        step.run(memo, file);
        EXPECT_EQ(memo.GetModified(), step.modified) << step.step;
    }
    // The file is written once, by the "saved" row, so it holds the "x" typed before that and
    // nothing of the later edits.
    EXPECT_EQ(dir.Read("in.pas"), "x" + kText);
}

TEST(MemoModified, SavingKeepsEveryByte) {
    ScratchDirectory dir;
    // The length 12 is given because the bytes contain a NUL: built from the literal alone, the
    // string would end before it and lose the NUL and the "z".
    const std::string bytes = std::string("caf\xe9\r\n\xc3\xa9\n\r\0z", 12);
    TqsSyntaxMemo memo;
    memo.LoadFromFile(dir.Write("in.txt", bytes));
    memo.SaveToFile(dir.File("out.txt"));
    EXPECT_EQ(dir.Read("out.txt"), bytes);
}

TEST(MemoUpdateMode, DefersChangeNoticesToTheLastEnd) {
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("abc");
    int notices = 0;
    memo.SetOnChange([&] { ++notices; });
    memo.ReplaceRange(0, 1, "A");
    EXPECT_EQ(notices, 1);
    memo.BeginUpdate();
    memo.BeginUpdate();
    memo.ReplaceRange(1, 1, "B");
    memo.ReplaceRange(2, 1, "C");
    memo.EndUpdate();
    // One of the two levels is still open, so both edits are pending and the count stays at 1. The
    // outer end then sends a single notice for them.
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(memo.Updating());
    memo.EndUpdate();
    EXPECT_EQ(notices, 2);
    EXPECT_FALSE(memo.Updating());
    memo.BeginUpdate();
    memo.EndUpdate();
    EXPECT_EQ(notices, 2) << "nothing changed, no notice";
    memo.EndUpdate();  // one end too many changes nothing
    // The notice comes at once, which shows that the surplus end did not upset the nesting for
    // later edits.
    memo.ReplaceRange(0, 0, "x");
    EXPECT_EQ(notices, 3);
}

TEST(MemoUpdateMode, LinesFollowTheTextDuringUpdates) {
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("a\nb");
    memo.BeginUpdate();
    EXPECT_EQ(memo.LineCount(), 2);
    // The text becomes "a", CR LF, "c", LF, "b", which makes three lines. The update mode holds
    // back only the notices; the lines are already current inside it.
    memo.ReplaceRange(1, 0, "\r\nc");
    EXPECT_EQ(memo.LineCount(), 3);
    EXPECT_EQ(memo.LineText(1), "c");
    memo.EndUpdate();
}

}  // namespace
}  // namespace vessaro
