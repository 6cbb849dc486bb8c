// The memo routines of the XML commands: a byte at a position, a forward
// search, the tag around a position by a fake colouring, and the editor
// character set from the settings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/memo/memo_routines.h"
#include "framework/tests/property_fixture.h"

namespace vessaro {
namespace {

// Checks the memo routines on small texts: reading a byte, searching forward, finding the tag
// around a position and applying the editor character set. The tag tests install a fake parser
// that gives each byte a code, and the routine is told which two codes open and close a tag, so no
// real script is needed. The character set test keeps one memo for its whole table, so its rows
// build on each other, while the tag table uses a fresh memo per row.
constexpr int kTagOpen = 22;
constexpr int kTagClose = 23;

// Colours as an XML script does: "<" and "</" open a tag, ">" and "/>"
// close it, text outside tags is 1, inside tags 2.
struct FakeTagColouring : TInterfacedObject, IqsSyntaxMemoParser {
    // Walks the text once and returns one code per byte, with inTag remembering whether a tag is
    // open. For "<a>b" the codes are 22, 2, 23, 1.
    std::vector<int> TokenCodes(const std::string& text) override {
        std::vector<int> codes(text.size(), 1);
        bool inTag = false;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '<') {
                inTag = true;
                codes[i] = kTagOpen;
                // The index is advanced inside the assignment, so the slash gets the opening code
                // too and the loop then goes on behind it. Otherwise the slash would be looked at
                // again as a byte inside the tag.
                if (i + 1 < text.size() && text[i + 1] == '/') codes[++i] = kTagOpen;
            } else if (inTag && text[i] == '/' && i + 1 < text.size() && text[i + 1] == '>') {
                // A slash closes the tag only when ">" follows directly. Elsewhere in a tag, as in
                // a value "a/b", it falls through to code 2.
                codes[i] = codes[i + 1] = kTagClose;
                ++i;
                inTag = false;
            } else if (inTag && text[i] == '>') {
                codes[i] = kTagClose;
                inTag = false;
            } else if (inTag) {
                codes[i] = 2;
            }
        }
        return codes;
    }
};

TEST(MemoRoutines, CharAtPosition) {
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("a\r\n\xe9");
    // The text has 4 bytes, so 4 is the first position behind it. That position, 9 and -1 all
    // yield a NUL byte.
    const struct {
        int position;
        char expected;
    } cases[] = {{0, 'a'}, {1, '\r'}, {2, '\n'}, {3, '\xe9'}, {4, '\0'}, {9, '\0'}, {-1, '\0'}};
    for (const auto& c : cases) EXPECT_EQ(CharAtPosition(memo, c.position), c.expected) << c.position;
}

TEST(MemoRoutines, FindCharForward) {
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("<a x=\"1\">b</a>");
    // The search includes its starting position: from 8 it finds the ">" at 8, from 9 the next one
    // at 13. Position 14 is the text length, so nothing is left to search and the result is -1.
    const struct {
        int position;
        char character;
        int expected;
    } cases[] = {{0, '>', 8}, {8, '>', 8}, {9, '>', 13}, {14, '>', -1}, {0, '#', -1}, {3, '<', 10}};
    for (const auto& c : cases)
        EXPECT_EQ(FindCharForward(memo, c.position, c.character), c.expected) << c.position << " " << c.character;
}

TEST(MemoRoutines, FindTagAroundPosition) {
    // Start and end are the offsets of the tag's "<" and ">". Positions 17, 20 and 21 lie in the
    // text and the end tag behind the start tag, yet they lead back to it at 5 to 14. A failed
    // search can still report a start: "<p x" gives 0 with the end at -1.
    const struct {
        const char* name;
        const char* text;
        int position;
        bool found;
        int start;
        int end;
    } cases[] = {
        {"inside a start tag", "<p>x <b id=\"1\">bold</b></p>", 8, true, 5, 14},
        {"on the tag's <", "<p>x <b id=\"1\">bold</b></p>", 5, true, 5, 14},
        {"in the text after it", "<p>x <b id=\"1\">bold</b></p>", 17, true, 5, 14},
        {"inside an end tag", "<p>x <b id=\"1\">bold</b></p>", 21, true, 5, 14},
        {"on the / of an end tag", "<p>x <b id=\"1\">bold</b></p>", 20, true, 5, 14},
        {"an empty-element tag ends at >, not /", "<p><br/></p>", 5, true, 3, 7},
        {"no tag before", "text <a>", 2, false, -1, -1},
        {"a tag never closed", "<p x", 3, false, 0, -1},
        {"from the end of the text", "<a>b", 4, true, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TqsSyntaxMemo memo;
        memo.LoadFromBytes(c.text);
        memo.SetParser(IntfPtr<IqsSyntaxMemoParser>(new FakeTagColouring));
        // No row expects 99, so an output that the routine leaves unset fails the checks below.
        int start = 99;
        int end = 99;
        EXPECT_EQ(FindTagAroundPosition(memo, c.position, kTagOpen, kTagClose, start, end), c.found);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

TEST(MemoRoutines, TheColouringFollowsEdits) {
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("x <a>");
    memo.SetParser(IntfPtr<IqsSyntaxMemoParser>(new FakeTagColouring));
    int start = 0;
    int end = 0;
    EXPECT_TRUE(FindTagAroundPosition(memo, 4, kTagOpen, kTagClose, start, end));
    // The insert puts a new tag at 0 to 2 and moves the old one from 2 to 5. Codes kept from the
    // old text have no opening at or before position 1, so the next search succeeds only with
    // fresh ones.
    memo.ReplaceRange(0, 0, "<b>");
    EXPECT_TRUE(FindTagAroundPosition(memo, 1, kTagOpen, kTagClose, start, end));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);
}

TEST(MemoRoutines, WithoutAParserNoTagIsFound) {
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("<a>");
    int start = 0;
    int end = 0;
    EXPECT_FALSE(FindTagAroundPosition(memo, 1, kTagOpen, kTagClose, start, end));
    EXPECT_EQ(start, -1);
}

using EditorCharset = testing_support::PropertySystemFixture;

TEST_F(EditorCharset, TheSettingBecomesTheFontsCharacterSet) {
    TqsSyntaxMemo memo;
    ApplyEditorCharset(memo);
    EXPECT_EQ(memo.Font()->charset, 1) << "no setting";
    const IntfPtr<IQ4XTypedProperty> setting = AddGlobal("EditorCharset", "Editor");
    // A rejected value shows as the one before it: "not a number" and "-1" both keep the 238 of
    // the first row, so the order of the rows matters. " 0" is accepted in spite of its leading
    // blank.
    const struct {
        const char* value;
        int charset;
    } cases[] = {{"238", 238}, {"not a number", 238}, {"-1", 238}, {" 0", 0}, {"", 0}, {"204", 204}};
    for (const auto& c : cases) {
        setting->AssignValue(c.value);
        ApplyEditorCharset(memo);
        EXPECT_EQ(memo.Font()->charset, c.charset) << c.value;
    }
    // Without a font the routine must get through and must not create one.
    memo.RemoveFont();
    ApplyEditorCharset(memo);
    EXPECT_EQ(memo.Font(), nullptr);
}

}  // namespace
}  // namespace vessaro
