/*
 * Exercises a lexer's cursor moves, string tests, expectations and token marks on short inputs.
 * RecordingLexer overrides the report hook to store what it is told, so a test can continue after
 * a failed expectation and examine message, offset and length. One test uses the base class
 * directly to see the exception it raises. Two parameterized suites run terminator searches and
 * message wordings over tables of cases.
 */
#include "foundation/messages/basic_lexer.h"

#include <gtest/gtest.h>

#include <string>

using namespace vessaro;

namespace {

// Records the reports instead of raising.
class RecordingLexer : public TqsBasicLexer {
public:
    explicit RecordingLexer(const std::string& text) : text_(text) {
        // The input is the member copy, because the argument may be a temporary that is gone
        // before the lexer is used.
        SetInput(text_.data(), static_cast<std::int32_t>(text_.size()));
    }
    // Returning normally lets the failed expectation return to the test. A later report overwrites
    // an earlier one.
    void ReportError(const std::string& message, std::int32_t offset, std::int32_t length) override {
        report = message;
        reportOffset = offset;
        reportLength = length;
    }
    std::int32_t Position() const { return OffsetOf(Cursor()); }

    std::string report;
    // -1 tells "nothing reported" from a report at offset 0.
    std::int32_t reportOffset = -1;
    std::int32_t reportLength = -1;

private:
    std::string text_;
};

IntfPtr<RecordingLexer> Lexer(const std::string& text) { return IntfPtr<RecordingLexer>(new RecordingLexer(text)); }

TEST(BasicLexer, CurrentCharAtTheEndIsNulAndExpectCharReportsIt) {
    auto lexer = Lexer("a");
    lexer->Advance();
    EXPECT_EQ(lexer->CurrentChar(), '\0');
    lexer->ExpectChar('>');
    // The NUL is added as a char, since inside a literal it would end the conversion to
    // std::string.
    EXPECT_EQ(lexer->report, std::string("'>' expected, '") + '\0' + "' found.");
    // At the end of "a" the report still covers one character, at offset 1.
    EXPECT_EQ(lexer->reportOffset, 1);
    EXPECT_EQ(lexer->reportLength, 1);
}

TEST(BasicLexer, DefaultReportRaisesSyntaxErrorWithoutMovingTheCursor) {
    IntfPtr<TqsBasicLexer> lexer(new TqsBasicLexer);
    const std::string text = "ab";
    lexer->SetInput(text.data(), 2);
    try {
        lexer->ExpectCharPair('a', 'c');
        FAIL();
    } catch (const ESyntaxError& e) {
        EXPECT_EQ(e.Message(), "'ac' expected.");
    }
    EXPECT_THROW(lexer->ExpectChar('y'), ESyntaxError);
    // Two failed expectations have gone before, and neither may consume the "a".
    EXPECT_EQ(lexer->CurrentChar(), 'a');
}

struct SkipCase {
    const char* text;
    char a, b, c;  // c == 0: a pair
    bool found;
    // Compared just for found cases; otherwise the lexer must have reached the end.
    int cursor;
};

// GoogleTest finds this overload by argument type and prints the text instead of the struct's raw
// bytes.
void PrintTo(const SkipCase& k, std::ostream* os) { *os << k.text; }

class SkipPastTest : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkipPastTest, FindsTheTerminator) {
    const SkipCase& k = GetParam();
    auto lexer = Lexer(k.text);
    // A third character of 0 selects the pair search.
    const bool found = k.c ? lexer->SkipPastCharTriple(k.a, k.b, k.c) : lexer->SkipPastCharPair(k.a, k.b);
    EXPECT_EQ(found, k.found);
    if (found) {
        EXPECT_EQ(lexer->Position(), k.cursor);
    } else {
        EXPECT_TRUE(lexer->AtEnd());
    }
}

// Partial matches may overlap the real one: in "a--->" the terminator starts at the second hyphen,
// offset 2, leaving the cursor at 5. In "--x-->y" the opening hyphens fail at "x" and the match
// ends at 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkipPastTest,
    ::testing::Values(SkipCase{"a-b--c", '-', '-', 0, true, 5},  // cursor on c
                      SkipCase{"a-b-", '-', '-', 0, false, 0}, SkipCase{"*)", '*', ')', 0, true, 2},
                      SkipCase{"x**)", '*', ')', 0, true, 4},  // second * starts anew
                      SkipCase{"a--->", '-', '-', '>', true, 5}, SkipCase{"--x-->y", '-', '-', '>', true, 6},
                      SkipCase{"a-->", '-', '-', '>', true, 4}, SkipCase{"a--", '-', '-', '>', false, 0},
                      SkipCase{"a-->", '-', '-', '!', false, 0}));

TEST(BasicLexer, StringTestsMatchUpToTheEndButNotBeyond) {
    auto lexer = Lexer("xabc");
    lexer->Advance();
    // The text runs out after "abc", so this fails, and it must leave the cursor in place for the
    // successful test below.
    EXPECT_FALSE(lexer->SkipIfString("abcd"));
    EXPECT_FALSE(lexer->SkipIfString("ABC"));
    EXPECT_TRUE(lexer->SkipIfString("abc"));
    EXPECT_TRUE(lexer->AtEnd());

    auto ignoring = Lexer("\xC4xY");
    EXPECT_TRUE(ignoring->SkipIfStringIgnoreCase("\xE4Xy"));  // A and a with diaeresis in Windows-1252
    EXPECT_TRUE(ignoring->AtEnd());

    auto pair = Lexer("<=");
    // Sharing the first character is not enough, and the "<" must remain for the next test.
    EXPECT_FALSE(pair->SkipIfCharPair('<', '>'));
    EXPECT_TRUE(pair->SkipIfCharPair('<', '='));
    EXPECT_FALSE(pair->SkipIfCharPair('<', '='));
}

struct ExpectCase {
    const char* text;
    const char* expected;  // a string, or a pair when pair is set
    bool pair;
    const char* message;
    int length;
};

void PrintTo(const ExpectCase& k, std::ostream* os) { *os << k.text << " / " << k.expected; }

class ExpectTest : public ::testing::TestWithParam<ExpectCase> {};

TEST_P(ExpectTest, ReportsTheFixedMessage) {
    const ExpectCase& k = GetParam();
    auto lexer = Lexer(k.text);
    if (k.pair)
        lexer->ExpectCharPair(k.expected[0], k.expected[1]);
    else
        lexer->ExpectString(k.expected);
    EXPECT_EQ(lexer->report, k.message);
    // An empty message stands for success, where there is no report length to compare.
    if (*k.message) {
        EXPECT_EQ(lexer->reportLength, k.length);
        // A failed expectation leaves the cursor where it was.
        EXPECT_EQ(lexer->Position(), 0);
    }
}

// When the text ends too early, the reported length is what remains: 3 for "abc", 1 for "-". A
// mismatch in longer text reports 6 and 2, the lengths of the strings expected.
INSTANTIATE_TEST_SUITE_P(Cases, ExpectTest,
                         ::testing::Values(ExpectCase{"abc", "abcdef", false,
                                                      "'abcdef' expected, but end of text found.", 3},
                                           ExpectCase{"abcxyz", "abcdef", false, "'abcdef' expected.", 6},
                                           ExpectCase{"abcdef", "abcdef", false, "", 0},
                                           ExpectCase{"-", "->", true, "'->' expected, but end of text found.", 1},
                                           ExpectCase{"-x", "->", true, "'->' expected.", 2}));

TEST(BasicLexer, ScanToCharMBCSStepsOverTrailBytesOfDoubleByteCharacters) {
    // 0x95 0x5C is one Shift-JIS character whose trail byte is the backslash code.
    const std::string text = "\x95\x5Cx\\";
    auto lexer = Lexer(text);
    lexer->SetLeadBytes(kDoubleByteLeadBytes);
    EXPECT_TRUE(lexer->ScanToCharMBCS('\\'));
    // The 0x5C at offset 1 is passed over as a trail byte, and the scan stops on the real
    // backslash at 3.
    EXPECT_EQ(lexer->Position(), 3);

    auto windows1252 = Lexer(text);
    EXPECT_TRUE(windows1252->SkipToCharMBCS('\\'));
    // Without lead bytes the 0x5C at offset 1 counts as a backslash; the expected position is just
    // past it.
    EXPECT_EQ(windows1252->Position(), 2);

    auto truncated = Lexer("ab\x95");
    truncated->SetLeadBytes(kDoubleByteLeadBytes);
    EXPECT_FALSE(truncated->ScanToCharMBCS('\\'));
    // A lead byte at the very end has no trail byte, and the cursor must not run beyond the text's
    // 3 bytes.
    EXPECT_EQ(truncated->Position(), 3);
}

TEST(BasicLexer, TokenMarkAndSkipping) {
    auto lexer = Lexer("  abc;def");
    // The blanks are skipped before the mark is set, so the token starts at 2 and not at 0.
    lexer->SkipCharsInSet(TCharSet::Of(" "));
    lexer->MarkTokenStart();
    EXPECT_TRUE(lexer->SkipToChar(';'));
    EXPECT_EQ(lexer->GetTokenText(), "abc");
    EXPECT_EQ(lexer->GetTokenStartOffset(), 2);
    EXPECT_EQ(lexer->GetTokenLength(), 3);
    EXPECT_TRUE(lexer->SkipPastChar(';'));
    // The one ";" has been passed, so this search fails and uses up "def".
    EXPECT_FALSE(lexer->SkipPastChar(';'));
    EXPECT_TRUE(lexer->AtEnd());
    EXPECT_EQ(lexer->GetInputLength(), 9);
}

}  // namespace
