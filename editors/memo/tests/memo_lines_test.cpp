// Lines and selections of the memo over texts ending their lines with CR LF,
// lone LF, lone CR and a mix: each ends one line and every byte stays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/memo/syntax_memo.h"

namespace vessaro {
namespace {

// Checks how the memo splits byte texts into lines and how it reads and replaces selections. Each
// table row loads its text into a fresh memo through LoadFromBytes, and the memo's answers are
// then compared with the row. Line indices and positions count from 0, while
// PositionOfLineAndColumn counts lines and columns from 1, which is why the loop passes line + 1
// and column 1.
struct LinesCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
    std::vector<int> starts;
    std::string lineBreak;
};

// In the mixed row the CR at 1 stands alone because another CR follows it, while the CR at 2 pairs
// with the LF at 3. So the lines start at 0, 2, 4, 6 and 8, and the first line end, a lone CR, is
// the text's own.
const LinesCase kTexts[] = {
    {"CR LF", "unit A;\r\n\r\nend.", {"unit A;", "", "end."}, {0, 9, 11}, "\r\n"},
    {"LF", "unit A;\n\nend.\n", {"unit A;", "", "end.", ""}, {0, 8, 9, 14}, "\n"},
    {"CR", "unit A;\r\rend.", {"unit A;", "", "end."}, {0, 8, 9}, "\r"},
    {"mixed, CR before CR LF", "a\r\r\nb\nc\rd", {"a", "", "b", "c", "d"}, {0, 2, 4, 6, 8}, "\r"},
    {"no line end", "end.", {"end."}, {0}, "\r\n"},
    {"empty", "", {""}, {0}, "\r\n"},
};

TEST(MemoLines, CountStartsAndTextsOfLines) {
    for (const LinesCase& c : kTexts) {
        SCOPED_TRACE(c.name);
        TqsSyntaxMemo memo;
        memo.LoadFromBytes(c.text);
        EXPECT_EQ(memo.GetText(), c.text);
        // This has to stop the test on failure: the loop below runs to the memo's count and
        // indexes the expected lines with it, so a larger count would read past them.
        ASSERT_EQ(memo.LineCount(), static_cast<int>(c.lines.size()));
        for (int line = 0; line < memo.LineCount(); ++line) {
            EXPECT_EQ(memo.LineText(line), c.lines[static_cast<size_t>(line)]) << line;
            const int start = c.starts[static_cast<size_t>(line)];
            EXPECT_EQ(memo.LineStart(line), start) << line;
            EXPECT_EQ(memo.LineOfPosition(start), line) << line;
            EXPECT_EQ(memo.PositionOfLineAndColumn(line + 1, 1), start) << line;
        }
        EXPECT_EQ(memo.LineOfPosition(memo.TextLength()), memo.LineCount() - 1);
        // A line number past the last line gives the end of the text, not an error.
        EXPECT_EQ(memo.PositionOfLineAndColumn(memo.LineCount() + 1, 1), memo.TextLength());
        EXPECT_EQ(memo.LineBreak(), c.lineBreak);
    }
}

TEST(MemoLines, ALineEndBelongsToTheLineItEnds) {
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("ab\r\ncd\ref\ngh");
    const int positions[] = {2, 3, 6, 9};  // the CR and LF of CR LF, the lone CR, the lone LF
    const int lines[] = {0, 0, 1, 2};
    for (size_t i = 0; i < std::size(positions); ++i) EXPECT_EQ(memo.LineOfPosition(positions[i]), lines[i]) << i;
}

struct SelectionCase {
    const char* name;
    std::string text;
    // Start and length count bytes, not characters. In the Windows-1252 and UTF-8 row, 3 and 5
    // cover one byte of the first letter, CR, LF and the two bytes of the next letter.
    int start;
    int length;
    std::string selected;
    std::string replacement;
    std::string after;
};

const SelectionCase kSelections[] = {
    {"over CR LF", "one\r\ntwo\r\n", 2, 4, "e\r\nt", "E T", "onE Two\r\n"},
    {"over LF", "one\ntwo\n", 2, 3, "e\nt", "", "onwo\n"},
    {"over CR", "one\rtwo\r", 3, 1, "\r", "\r\n", "one\r\ntwo\r"},
    {"Windows-1252 and UTF-8 bytes", "caf\xe9\r\n\xc3\xa9t\xc3\xa9", 3, 5, "\xe9\r\n\xc3\xa9", "x", "cafxt\xc3\xa9"},
    {"empty at the end", "ab\n", 3, 0, "", "c", "ab\nc"},
};

TEST(MemoSelection, SelectedTextAndItsReplacementKeepEveryOtherByte) {
    for (const SelectionCase& c : kSelections) {
        SCOPED_TRACE(c.name);
        TqsSyntaxMemo memo;
        memo.LoadFromBytes(c.text);
        memo.SetSelection(c.start, c.length);
        EXPECT_EQ(memo.SelStart(), c.start);
        EXPECT_EQ(memo.SelLength(), c.length);
        EXPECT_EQ(memo.SelText(), c.selected);
        memo.SetSelText(c.replacement);
        EXPECT_EQ(memo.GetText(), c.after);
        // The caret ends up behind the inserted text: in the first row the start 2 plus the 3
        // bytes of "E T" gives 5.
        EXPECT_EQ(memo.SelStart(), c.start + static_cast<int>(c.replacement.size()));
        EXPECT_EQ(memo.SelLength(), 0);
    }
}

TEST(MemoSelection, ASelectionBeyondTheTextIsCutToIt) {
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("abc");
    memo.SetSelection(2, 10);
    EXPECT_EQ(memo.SelText(), "c");
    // The start is cut to the text length as well, from 7 to 3, which leaves nothing to select.
    memo.SetSelection(7, 1);
    EXPECT_EQ(memo.SelStart(), 3);
    EXPECT_EQ(memo.SelText(), "");
}

}  // namespace
}  // namespace vessaro
