/*
 * Checks two families of text functions, one changing case for A to Z alone and one following
 * Windows-1252, together with the conversion to and from UTF-16. Hex escapes keep the tested bytes
 * independent of the source file's encoding.
 */
#include <gtest/gtest.h>

#include "foundation/base/ansi_text.h"

using namespace vessaro;

namespace {

TEST(AnsiText, AsciiCaseChangesOnlyLettersAToZ) {
    EXPECT_EQ(UpperCase("abc\xe9z1"), "ABC\xe9Z1");
    EXPECT_EQ(LowerCase("ABC\xc9Z1"), "abc\xc9z1");
    EXPECT_TRUE(SameText("Unit1", "UNIT1"));
    EXPECT_FALSE(SameText("\xe9", "\xc9"));
    // By bytes "a" (0x61) would follow "B" (0x42), so a negative result shows that case is
    // ignored.
    EXPECT_LT(CompareText("a", "B"), 0);
    EXPECT_LT(CompareText("ab", "ABC"), 0);
}

TEST(AnsiText, Windows1252CaseIncludesAccentedLettersAndTheSpecialPairs) {
    // e acute, s caron, oe ligature, z caron, y diaeresis
    EXPECT_EQ(AnsiUpperCase("\xe9\x9a\x9c\x9e\xff"), "\xc9\x8a\x8c\x8e\x9f");
    EXPECT_EQ(AnsiLowerCase("\xc9\x8a\x8c\x8e\x9f"), "\xe9\x9a\x9c\x9e\xff");
    // The multiplication and division signs, sharp s and micro sign have no case.
    EXPECT_EQ(AnsiUpperCase("\xf7\xdf\xb5"), "\xf7\xdf\xb5");
    // Adding the usual 0x20 to 0xD7 would give 0xF7, the division sign.
    EXPECT_EQ(AnsiLowerCase("\xd7"), "\xd7");
    EXPECT_TRUE(AnsiSameText("\xc9T\xc9", "\xe9t\xe9"));
    EXPECT_TRUE(IsAnsiLetter('\xdf'));
    EXPECT_FALSE(IsAnsiLetter('\xd7'));
}

TEST(AnsiText, SameTextComparesEveryByteInWindows1252Case) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {{"xBC", "ABC", false}, {"AxC", "ABC", false}, {"ABx", "ABC", false}, {"AB", "ABC", false},
                 {"abc", "ABC", true},  {"", "", true},        {"\x8a\xe9", "\x9a\xc9", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiSameText(c.a, c.b), c.same) << c.a << " / " << c.b;
        // Equality and ordering must agree on what counts as the same text.
        EXPECT_EQ(AnsiSameText(c.a, c.b), AnsiCompareText(c.a, c.b) == 0) << c.a << " / " << c.b;
    }
}

TEST(AnsiText, WideConversionRoundTripsWindows1252) {
    std::string all;
    // The five bytes left out have no Windows-1252 character.
    for (int c = 1; c < 256; ++c)
        if (c != 0x81 && c != 0x8d && c != 0x8f && c != 0x90 && c != 0x9d) all.push_back(static_cast<char>(c));
    EXPECT_EQ(WideToAnsi(AnsiToWide(all)), all);
    EXPECT_EQ(AnsiToWide("\x80"), u"\u20ac");
    // A character outside Windows-1252 becomes "?", so this direction can lose text.
    EXPECT_EQ(WideToAnsi(u"a\u4e2d"), "a?");
}

}  // namespace
