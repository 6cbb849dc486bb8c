// UTF-8 and Windows-1252 mixed in one text: sequences, bytes, conversion.

#include <gtest/gtest.h>

#include "foundation/base/utf8_ansi.h"

using namespace vessaro;

namespace {

TEST(UTF8Ansi, ValidSequencesAreCharactersAndEverythingElseBytes) {
    struct Case {
        const char* text;
        // Zero where no sequence of several bytes starts, which takes in plain ASCII, a lone lead
        // or continuation byte, the overlong forms C0 AF and E0 80 AF, the surrogate ED A0 80 and
        // F4 90 80 80, which would be 0x110000.
        std::size_t length;
        char32_t code;
    } const cases[] = {
        {"\xC3\xA9", 2, 0xE9},          {"\xE2\x82\xAC", 3, 0x20AC}, {"\xF0\x9F\x98\x80", 4, 0x1F600},
        {"a", 0, 0},                    {"\xE9t", 0, 0},             {"\xC3", 0, 0},
        {"\xC0\xAF", 0, 0},             {"\xE0\x80\xAF", 0, 0},      {"\xED\xA0\x80", 0, 0},
        {"\xF4\x90\x80\x80", 0, 0},     {"\x80", 0, 0},
    };
    for (const Case& c : cases) {
        char32_t code = 0;
        EXPECT_EQ(UTF8SequenceAt(c.text, 0, code), c.length) << c.text;
        EXPECT_EQ(code, c.code) << c.text;
    }
}

TEST(UTF8Ansi, TextIsConvertedToWindows1252) {
    struct Case {
        const char* text;
        const char* ansi;
    } const cases[] = {
        {"caf\xC3\xA9", "caf\xE9"},
        {"\xE2\x82\xAC \xE2\x80\x94 \xC5\x93", "\x80 \x97 \x9C"},
        {"\xE4\xB8\xAD\xF0\x9F\x98\x80", "??"},
        // Bytes that start no sequence are Windows-1252 already.
        {"caf\xE9 \x80", "caf\xE9 \x80"},
        {"\xC3", "\xC3"},
    };
    for (const Case& c : cases) EXPECT_EQ(UTF8ToAnsi(c.text), c.ansi) << c.text;
    // Windows-1252 assigns no character to 0x81, so there is no byte to give back.
    EXPECT_EQ(AnsiByteOf(0x81), -1);
    EXPECT_EQ(AnsiByteOf(0x20AC), 0x80);
}

TEST(UTF8Ansi, CodePointsAsUTF8) {
    EXPECT_EQ(UTF8Of(U'A'), "A");
    EXPECT_EQ(UTF8Of(0xE9), "\xC3\xA9");
    EXPECT_EQ(UTF8Of(0x20AC), "\xE2\x82\xAC");
    EXPECT_EQ(UTF8Of(0x1F600), "\xF0\x9F\x98\x80");
    // Surrogates and values above 0x10FFFF have no UTF-8 form and give an empty string.
    EXPECT_EQ(UTF8Of(0xD800), "");
    EXPECT_EQ(UTF8Of(0x110000), "");
}

}  // namespace
