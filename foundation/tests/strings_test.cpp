/*
 * Exercises free functions that cut, search, split, pad, quote and convert text. Character
 * positions count from 1, and the search functions return 0 for no match; the scanners take the
 * position by reference and move it, so consecutive calls build on each other. Case handling
 * differs between functions: some fold ASCII letters only, others also fold Windows-1252 or
 * several scripts. Larger groups run from tables of inputs and expected results and print the
 * input when a case fails.
 */
#include "foundation/base/strings.h"

#include <gtest/gtest.h>

#include "foundation/base/errors.h"

namespace vessaro {
namespace {

TEST(Strings, SubstringsCutCountsToTheText) {
    EXPECT_EQ(RightStr("abc", 2), "bc");
    EXPECT_EQ(RightStr("abc", 3), "abc");
    EXPECT_EQ(RightStr("abc", 5), "abc");
    EXPECT_EQ(RightStr("abc", 0), "");
    EXPECT_EQ(LastChars("abc", 9), "abc");
    EXPECT_EQ(LeftStr("abc", 2), "ab");
    EXPECT_EQ(LeftStr("abc", 7), "abc");
    EXPECT_EQ(CopyFrom("abcd", 3), "cd");
    EXPECT_EQ(CopyFrom("abcd", 5), "");
    // Both arguments are positions and both ends are included: 2 to 3 gives "bc". A range that
    // ends before it starts is empty.
    EXPECT_EQ(CopyRange("abcd", 2, 3), "bc");
    EXPECT_EQ(CopyRange("abcd", 3, 2), "");
    EXPECT_EQ(StringFromBuffer("abc", 2), "ab");
    EXPECT_EQ(StringFromBuffer("abc", -1), "");
    // The pair is a pointer and a length, so the result stops after three characters although the
    // buffer goes on.
    EXPECT_EQ(PointerStringToString({"abcdef" + 2, 3}), "cde");
}

TEST(Strings, SingleCharacters) {
    EXPECT_EQ(CharAt("abc", 1), 'a');
    EXPECT_EQ(CharAt("abc", 3), 'c');
    // Reading past the end yields a null character, whereas a position below 1 raises an
    // assertion, as the test after next shows.
    EXPECT_EQ(CharAt("abc", 4), '\0');
    EXPECT_EQ(LastChar("abc"), 'c');
    EXPECT_EQ(LastChar(""), '\0');
    EXPECT_EQ(FirstDigit("ab3c4"), "3");
    EXPECT_EQ(FirstDigit("abc"), "");
}

TEST(Strings, CharAtBelowOneIsAnAssertion) {
    try {
        CharAt("abc", 0);
        FAIL();
    } catch (const EAssertionFailed& e) {
        // Searches for the fixed part of the message and leaves the line number open, so moving
        // the assertion does not break the test.
        EXPECT_NE(std::string(e.what()).find("(L1String, line "), std::string::npos) << e.what();
    }
}

TEST(Strings, Positions) {
    // An empty search text counts as not found.
    EXPECT_EQ(LastPos("", "abc"), 0);
    EXPECT_EQ(LastPos("a", ""), 0);
    EXPECT_EQ(LastPos("ab", "abab"), 3);
    EXPECT_EQ(LastPos("x", "abab"), 0);
    EXPECT_EQ(LastPosIgnoreCase("AB", "xabaB"), 4);
    EXPECT_EQ(LastCharPos('b', "abab"), 4);
    EXPECT_EQ(LastCharPos('x', "abab"), 0);
    // The result is relative to the start position: from 3 on the text is "ab", where "b" is
    // second. The position in the whole text would be 3 + 2 - 1 = 4.
    EXPECT_EQ(PosFrom("b", "abab", 3), 2);
    EXPECT_EQ(PosFrom("ab", "abab", 1), 1);
    EXPECT_EQ(PosFrom("a", "abab", 4), 0);
}

TEST(Strings, TextAroundASubstring) {
    EXPECT_EQ(TextBefore("a=b=c", "="), "a");
    // With no match the two directions differ: TextBefore returns the whole text and TextAfter
    // returns nothing.
    EXPECT_EQ(TextBefore("abc", "="), "abc");
    EXPECT_EQ(TextAfter("a=b=c", "="), "b=c");
    EXPECT_EQ(TextAfter("abc", "="), "");
    EXPECT_EQ(TextAfterIgnoreCase("Name: Foo", "NAME:"), " Foo");
    EXPECT_EQ(TextAfterIgnoreCase("Name: Foo", "x"), "");
    EXPECT_EQ(TextAfterLastIgnoreCase("a.B.c.b.Dd", "b."), "Dd");
    EXPECT_EQ(TextAfterLastIgnoreCase("abc", "x"), "");
}

TEST(Strings, TextAroundACharacter) {
    EXPECT_EQ(TextUpToChar("a.b.c", '.', true), "a.");
    EXPECT_EQ(TextUpToChar("a.b.c", '.', false), "a");
    // The flag decides whether a found character is included; with no match it has no effect and
    // the whole text comes back.
    EXPECT_EQ(TextUpToChar("abc", '.', true), "abc");
    EXPECT_EQ(TextAfterLastChar("a.b.c", '.', true), ".c");
    EXPECT_EQ(TextAfterLastChar("a.b.c", '.', false), "c");
    EXPECT_EQ(TextAfterLastChar("abc", '.', true), "");
    EXPECT_EQ(TextBeforeLastChar("a.b.c", '.'), "a.b");
    EXPECT_EQ(TextBeforeLastChar("abc", '.'), "abc");
    // The result is the text between the first ")" and the nearest "(" before it, here the inner
    // pair. In "a)b(c)" no "(" precedes the first ")", so the result is empty even though "(c)"
    // follows.
    EXPECT_EQ(TextBetween("x(a(b)c)", '(', ')'), "b");
    EXPECT_EQ(TextBetween("a)b(c)", '(', ')'), "");
    EXPECT_EQ(TextBetween("a(b", '(', ')'), "");
    EXPECT_EQ(TextBetween("()", '(', ')'), "");
}

TEST(Strings, SplitAtCharSet) {
    std::string before, after;
    char separator = 'x';
    // Splits at whichever member of the set comes first in the text, so the later ";" stays in the
    // second part.
    EXPECT_TRUE(SplitAtCharSetEx("key=value;x", TCharSet::Of("=;"), before, after, separator));
    EXPECT_EQ(before, "key");
    EXPECT_EQ(after, "value;x");
    EXPECT_EQ(separator, '=');
    // A failed split still writes all outputs: the whole text goes into before, while after and
    // separator are reset.
    EXPECT_FALSE(SplitAtCharSetEx("plain", TCharSet::Of("=;"), before, after, separator));
    EXPECT_EQ(before, "plain");
    EXPECT_EQ(after, "");
    EXPECT_EQ(separator, '\0');
    // An empty second part is possible on success as well, so the return value is what tells "a;"
    // from a text without a separator.
    EXPECT_TRUE(SplitAtCharSet("a;", TCharSet::Of(";"), before, after));
    EXPECT_EQ(before, "a");
    EXPECT_EQ(after, "");
}

TEST(Strings, RunsOfCharactersInASet) {
    const TCharSet digits = TCharSet::Range('0', '9');
    // Collects from the given position until the first character outside the set. Position 1 is a
    // letter and position 7 lies past the six characters, so both give an empty result.
    EXPECT_EQ(CopyCharsInSet(3, "ab123c", digits), "123");
    EXPECT_EQ(CopyCharsInSet(1, "ab123c", digits), "");
    EXPECT_EQ(CopyCharsInSet(7, "ab123c", digits), "");
    EXPECT_EQ(LeadingCharsInSet("12ab", digits), "12");
    EXPECT_EQ(LeadingCharsInSet("1234", digits), "1234");
    // The second argument caps the count: all four characters match, yet the result is 2.
    EXPECT_EQ(CountLeadingCharsInSet("1111", 2, digits), 2);
}

TEST(Strings, CharacterClasses) {
    EXPECT_TRUE(IsDigit('0'));
    EXPECT_FALSE(IsDigit('a'));
    EXPECT_TRUE(IsWhiteSpaceChar(' '));
    // Control characters up to 0x1F count as white space along with the blank, but the
    // Windows-1252 no-break space 0xA0 does not.
    EXPECT_TRUE(IsWhiteSpaceChar('\x1f'));
    EXPECT_FALSE(IsWhiteSpaceChar('!'));
    EXPECT_FALSE(IsWhiteSpaceChar('\xA0'));
    EXPECT_TRUE(IsWhiteSpaceOnly(""));
    EXPECT_TRUE(IsWhiteSpaceOnly(" \t\r\n"));
    EXPECT_FALSE(IsWhiteSpaceOnly(" a "));
    EXPECT_TRUE(ContainsChar("abc", 'b'));
    EXPECT_FALSE(ContainsChar("abc", 'B'));
    EXPECT_TRUE(ContainsCharIgnoreCase("x\xC4y", '\xE4'));  // Windows-1252 A/a with diaeresis
    EXPECT_FALSE(ContainsCharIgnoreCase("xyz", 'a'));
    EXPECT_TRUE(ContainsCharInSet("abc", TCharSet::Of("xc")));
    EXPECT_FALSE(ContainsCharInSet("abc", TCharSet::Of("xy")));
}

TEST(Strings, FindCharPositionsAppends) {
    // Starts with an entry to show that positions are appended. The return value counts the new
    // ones, 2, and not the 3 now in the vector.
    std::vector<int> positions{7};
    EXPECT_EQ(FindCharPositions("a,b,c", TCharSet::Of(","), positions), 2);
    EXPECT_EQ(positions, (std::vector<int>{7, 2, 4}));
}

TEST(Strings, ReplacingCharacters) {
    EXPECT_EQ(RemoveCharsInSet("a,b;c", TCharSet::Of(",;")), "abc");
    EXPECT_EQ(ReplaceCharsInSet("a,b;c", TCharSet::Of(",;"), "--"), "a--b--c");
    EXPECT_EQ(ReplaceSpacePercentDot("a b%c.d"), "a_b_c_d");
    // Control characters vanish without a replacement, while the blank and the dot each become an
    // underscore.
    EXPECT_EQ(StripControlAndReplaceSpacePercentDot("a\r\n b.\x01"), "a_b_");
    // Letters outside ASCII are replaced too, as the byte 0xE4 shows.
    EXPECT_EQ(NonAlphaNumToUnderscore("a-Z9\xE4_"), "a_Z9__");
}

TEST(Strings, EqualTextIgnoresOnlyAsciiCase) {
    EXPECT_TRUE(EqualText("abc", "ABC"));
    EXPECT_FALSE(EqualText("abc", "abcd"));
    // These are the two cases of one Windows-1252 letter. They differ here although
    // ContainsCharIgnoreCase treats them as equal.
    EXPECT_FALSE(EqualText("\xE4", "\xC4"));
    EXPECT_TRUE(EqualTrimmedText(" a\t", "A\r\n"));
    EXPECT_FALSE(EqualTrimmedText("a b", "ab"));
}

TEST(Strings, EqualTextWFoldsLettersOfSeveralScripts) {
    struct Case {
        std::u16string a, b;
        bool equal;
    };
    // Folding works letter by letter: "ß" is not expanded to "SS", the final sigma "ς" matches
    // "Σ", and the dotless "ı" does not match "I".
    const Case cases[] = {
        {u"Straße", u"STRAßE", true},
        {u"Æble Ÿ", u"æble ÿ", true},
        {u"Łódź", u"ŁÓDŹ", true},
        {u"Ĺ ŋ ž", u"ĺ Ŋ Ž", true},
        {u"Σοφία ς", u"ΣΟΦΊΑ Σ", true},
        {u"Москва Ёж", u"МОСКВА ёЖ", true},
        {u"abc", u"abd", false},
        {u"abc", u"ab", false},
        {u"ı", u"I", false},
    };
    for (const Case& c : cases) EXPECT_EQ(EqualTextW(c.a, c.b), c.equal) << WideToAnsi(c.a);
}

TEST(Strings, SameTextWComparesAs8BitAsciiCase) {
    EXPECT_TRUE(SameTextW(u"abc", u"ABC"));
    // Accented letters keep their case here, unlike in EqualTextW.
    EXPECT_FALSE(SameTextW(u"é", u"É"));
}

// Paths in these cases read '\' as a separator like '/'.
TEST(Strings, SamePathW) {
    struct Case {
        std::u16string a, b;
        bool same;
    };
    // Case and one trailing separator are ignored, and this holds for paths starting with "/" as
    // well as for drive paths. An empty path matches just another empty one, and a shared
    // beginning as in "/x/ab" is not enough.
    const Case cases[] = {
        {u"", u"", true},
        {u"", u"/a", false},
        {u"/a", u"", false},
        {u"C:\\a", u"c:\\A\\", true},
        {u"/x/a", u"/X/A/", true},
        {u"/x/a\\", u"/x/a/", true},
        {u"/x/a", u"/x/b", false},
        {u"/x/a", u"/x/ab", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SamePathW(c.a, c.b), c.same) << WideToAnsi(c.a) << " " << WideToAnsi(c.b);
}

TEST(Strings, CapitalizeWordsUsesAnsiCaseAndBlanksOnly) {
    // The first letter of a word is raised and the rest lowered, including the Windows-1252 pair
    // 0xE9 and 0xC9; the double blank is kept.
    EXPECT_EQ(CapitalizeWords("hELLO wORLD  \xE9T\xC9"), "Hello World  \xC9t\xE9");
    // A tab or a hyphen does not begin a new word, so "b" and "c" stay small.
    EXPECT_EQ(CapitalizeWords("a\tb-c"), "A\tb-c");
    EXPECT_EQ(CapitalizeWords(""), "");
}

TEST(Strings, TrimText) {
    EXPECT_EQ(TrimText(" \t a b \r\n"), "a b");
    EXPECT_EQ(TrimText("\xA0x\xA0"), "\xA0x\xA0");
    // Trimming removes control characters such as 0x01 as well as blanks.
    EXPECT_TRUE(IsEmptyTrimmed(" \x01\t"));
    EXPECT_FALSE(IsEmptyTrimmed(" x "));
}

TEST(Strings, Padding) {
    // The text is trimmed before it is measured: " 7 " shrinks to "7" and then receives two zeros.
    EXPECT_EQ(PadLeft(" 7 ", 3, '0'), "007");
    EXPECT_EQ(PadRight("ab ", 4, '.'), "ab..");
    // A text longer than the width is trimmed but not cut.
    EXPECT_EQ(PadLeft(" abcd", 2, '0'), "abcd");
    EXPECT_EQ(PadRight("abcd", 4, '.'), "abcd");
}

TEST(Strings, BuildingStrings) {
    EXPECT_EQ(RepeatString("ab", 3), "ababab");
    EXPECT_EQ(RepeatString("ab", 0), "");
    EXPECT_EQ(RepeatString("ab", -2), "");
    // The inner quote is not doubled, in contrast to ToPascalStringLiteral.
    EXPECT_EQ(SingleQuote("it's"), "'it's'");
    EXPECT_EQ(WrapIfNotEmpty("x", "<", ">"), "<x>");
    EXPECT_EQ(WrapIfNotEmpty("", "<", ">"), "");
}

TEST(Strings, Unquote) {
    EXPECT_EQ(Unquote("\"a b\""), "a b");
    EXPECT_EQ(Unquote("'ab'"), "ab");
    // The first character alone decides. Once it is a quote, the first and last characters are
    // removed whatever the last one is, so "c" goes as well.
    EXPECT_EQ(Unquote("'abc"), "ab");
    EXPECT_EQ(Unquote("'"), "");
    EXPECT_EQ(Unquote("ab'"), "ab'");
    EXPECT_EQ(Unquote(""), "");
}

TEST(Strings, DeleteLastChars) {
    std::string text = "abc";
    DeleteLastChars(text, 2);
    EXPECT_EQ(text, "a");
    // A count larger than the text empties it.
    DeleteLastChars(text, 5);
    EXPECT_EQ(text, "");
}

TEST(Strings, RemoveTrailingLineBreak) {
    // At most one line break is removed, and CR LF counts as one. In "a\n\r" the two characters
    // are no such pair, so just the CR goes. A text that is nothing but "\n" stays as it is.
    const std::pair<std::string, std::string> cases[] = {
        {"\n", "\n"}, {"a\n", "a"}, {"a\r\n", "a"}, {"a\r", "a"}, {"a\n\n", "a\n"}, {"a\n\r", "a\n"}, {"ab", "ab"},
    };
    for (const auto& [input, expected] : cases) {
        std::string text = input;
        RemoveTrailingLineBreak(text);
        EXPECT_EQ(text, expected) << testing::PrintToString(input);
    }
}

TEST(Strings, RemoveTrailingChar) {
    // Letter case matters on one side: 'b' removes a final "B", but 'B' does not remove a final
    // "b". Callers have to pass a letter in lower case to match both.
    const std::tuple<std::string, char, std::string> cases[] = {
        {"ab", 'b', "a"}, {"aB", 'b', "a"}, {"ab", 'B', "ab"}, {"ab", 'x', "ab"}, {"", 'x', ""},
    };
    for (const auto& [input, c, expected] : cases) {
        std::string text = input;
        RemoveTrailingChar(text, c);
        EXPECT_EQ(text, expected) << input << " " << c;
    }
}

TEST(Strings, ToPascalStringLiteral) {
    // Control characters leave the quotes and become #n codes, and a text that begins with one
    // gets an empty literal in front. The input "\x01" "a" is written as two literals because
    // "\x01a" would be read as a single hexadecimal escape.
    const std::pair<std::string, std::string> cases[] = {
        {"ab", "'ab'"},
        {"", "''"},
        {"a\r\nb", "'a' +#13+#10+ 'b'"},
        {"it's", "'it''s'"},
        {"a\t", "'a' +#9"},
        {"\x01" "a", "'' +#1+ 'a'"},
        {"\xE9", "'\xE9'"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(ToPascalStringLiteral(input), expected) << testing::PrintToString(input);
}

TEST(Strings, PlainTextToRtf) {
    // The second argument is the text put in for a tab; braces and backslashes are escaped because
    // RTF gives them a meaning of its own.
    EXPECT_EQ(PlainTextToRtf("a\tb{c}\\d", "\\tab "), "a\\tab b\\{c\\}\\\\d");
    EXPECT_EQ(PlainTextToRtf("a\r\nb\rc\nd", " "), "a\\line b\\line c\\line d");
    EXPECT_EQ(PlainTextToRtf("a\r\rb", " "), "a\\line \\line b");
    // A blank line of an LF-ended text stays a line of its own.
    EXPECT_EQ(PlainTextToRtf("a\n\nb", " "), "a\\line \\line b");
}

TEST(Strings, Numbers) {
    // The value stands in the middle, between the lower and the upper limit.
    EXPECT_EQ(Clamp(1, 5, 3), 3);
    EXPECT_EQ(Clamp(1, -2, 3), 1);
    EXPECT_EQ(Clamp(1, 2, 3), 2);
    // Zero and negative numbers lose against a positive one: (0, 5) gives 5 and (5, -1) gives 5.
    // If neither is positive, the smaller is returned, as in (0, -1).
    const std::tuple<int, int, int> minPositive[] = {{3, 5, 3}, {5, 3, 3}, {0, 5, 5}, {5, -1, 5}, {0, -1, -1}};
    for (const auto& [a, b, expected] : minPositive) EXPECT_EQ(MinPositive(a, b), expected) << a << " " << b;
}

TEST(Strings, TryStrToBoolean) {
    // The columns are text, returned value and validity. Input is not trimmed, so " YES" is
    // invalid, and invalid text returns false.
    const std::tuple<std::string, bool, bool> cases[] = {
        {"YES", true, true},   {"yes", true, true},  {"True", true, true},  {"1", true, true},
        {"no", false, true},   {"FALSE", false, true}, {"0", false, true},  {" YES", false, false},
        {"", false, false},    {"2", false, false},
    };
    for (const auto& [text, value, valid] : cases) {
        // Starts with the opposite of the expected flag, so a call that fails to write it is
        // noticed.
        bool isValid = !valid;
        EXPECT_EQ(TryStrToBoolean(text, isValid), value) << text;
        EXPECT_EQ(isValid, valid) << text;
    }
}

TEST(Strings, StrToBoolean) {
    EXPECT_TRUE(StrToBoolean("true"));
    try {
        StrToBoolean("maybe");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Couldn't cast maybe to boolean.");
    }
    EXPECT_TRUE(StrToBooleanDef("x", true));
    // The default applies to unrecognised text alone; "no" is recognised and wins over the default
    // true.
    EXPECT_FALSE(StrToBooleanDef("no", true));
    EXPECT_EQ(BoolToYesNo(true), "Yes");
    EXPECT_EQ(BoolToYesNo(false), "No");
    EXPECT_EQ(BoolToTrueFalse(true), "True");
    EXPECT_EQ(BoolToTrueFalse(false), "False");
}

TEST(Strings, Scanners) {
    int position = 1;
    SkipWhiteSpace("  \t\r\nx ", position);
    EXPECT_EQ(position, 6);

    position = 1;
    EXPECT_TRUE(SkipPastChar("a=b=c", position, '='));
    // The "=" is at position 2 and the scanner stops one past it. The next call finds the one at 4
    // and ends at 5.
    EXPECT_EQ(position, 3);
    EXPECT_TRUE(SkipPastChar("a=b=c", position, '='));
    EXPECT_EQ(position, 5);
    EXPECT_FALSE(SkipPastChar("a=b=c", position, '='));
    // With no match the position moves to one past the end, here 5 + 1, so a loop over it can
    // finish.
    EXPECT_EQ(position, 6);
}

TEST(Strings, SkipEndTag) {
    struct Case {
        std::string text;
        int start;
        bool skipped;
        int end;
    };
    // The scan has to start on "</". On success the position ends just past ">": from 2 in
    // "a</b>c" the ">" is at 5, giving 6. On failure, including a tag that is not closed, the
    // position stays put.
    const Case cases[] = {
        {"a</b>c", 2, true, 6},
        {"</b>", 1, true, 5},
        {"a<b>c", 2, false, 2},
        {"a</b", 2, false, 2},
        {"a<", 2, false, 2},
    };
    for (const Case& c : cases) {
        int position = c.start;
        EXPECT_EQ(SkipEndTag(c.text, position), c.skipped) << c.text;
        EXPECT_EQ(position, c.end) << c.text;
    }
}

TEST(Strings, StartsWithDotOrBackslash) {
    EXPECT_TRUE(StartsWithDotOrBackslash(".a"));
    EXPECT_TRUE(StartsWithDotOrBackslash("\\a"));
    EXPECT_TRUE(StartsWithDotOrBackslash("/a"));
    EXPECT_FALSE(StartsWithDotOrBackslash("a."));
    EXPECT_FALSE(StartsWithDotOrBackslash(""));
}

}  // namespace
}  // namespace vessaro
