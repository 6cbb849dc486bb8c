// The words spelling looks at in an XML text, and their positions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/utf8_ansi.h"
#include "foundation/spelling/xml_words.h"

namespace vessaro {
namespace {

std::vector<std::string> WordsOf(const std::string& text) {
    std::vector<std::string> words;
    // Cuts each word out by its reported position, so a wrong offset fails these cases as well.
    for (const TextWord& w : XMLTextWords(text)) words.push_back(text.substr(w.start, w.length));
    return words;
}

using Words = std::vector<std::string>;

struct WordCase {
    const char* text;
    Words words;
};

TEST(XMLTextWords, OnlyTheTextBetweenTheMarkupCounts) {
    // Markup, attribute values and entities give no words, known or not, while CDATA content does.
    // A '<' or '&' followed by a blank is plain text, and a tag left open hides the rest. An
    // apostrophe belongs to a word only between letters; names with digits, underscores or inner
    // capitals are dropped whole.
    const WordCase cases[] = {
        {"<P Title=\"recieve\">send it</P>", {"send", "it"}},
        {"a<!-- recieve > still comment -->b", {"a", "b"}},
        {"<?pi recieve?>word", {"word"}},
        {"<!DOCTYPE x [ <!ENTITY e \"recieve\"> ]>after", {"after"}},
        {"<![CDATA[inside <b>]]>out", {"inside", "b", "out"}},
        {"A &amp; B &#123; C &recieve; D", {"A", "B", "C", "D"}},
        {"fish & chips", {"fish", "chips"}},
        {"x < y", {"x", "y"}},
        {"<a href='x>y'>z</a>", {"z"}},
        {"don't stop", {"don't", "stop"}},
        {"it' s", {"it", "s"}},
        {"TObject1 my_name 42 plain", {"plain"}},
        {"well-known", {"well", "known"}},
        {"caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D", {"caf\xC3\xA9", "quoted"}},
        {"na\xEFve", {"na\xEFve"}},  // Windows-1252
        {"<unclosed recieve", {}},
        {"", {}},
    };
    for (const WordCase& c : cases) EXPECT_EQ(WordsOf(c.text), c.words) << c.text;
}

TEST(XMLTextWords, OffsetsPointIntoTheText) {
    const std::string text = "<T a=\"b\">one &amp; two</T>";
    const std::vector<TextWord> words = XMLTextWords(text);
    ASSERT_EQ(words.size(), 2u);
    // The opening tag takes 9 bytes, so "one" starts at 9. The entity counts with its five bytes
    // as written, which puts "two" at 19.
    EXPECT_EQ(words[0], (TextWord{9, 3}));
    EXPECT_EQ(words[1], (TextWord{19, 3}));
}

TEST(XMLTextWords, LinesAndColumnsOverEveryLineEnd) {
    const std::string text = "ab\r\ncd\ref\ngh";
    const TextLineIndex index(text);
    const int offsets[] = {0, 1, 4, 7, 10};
    const TextLineColumn expected[] = {{1, 1}, {1, 2}, {2, 1}, {3, 1}, {4, 1}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(index.At(offsets[i]).line, expected[i].line) << offsets[i];
        EXPECT_EQ(index.At(offsets[i]).column, expected[i].column) << offsets[i];
    }
}

TEST(XMLTextWords, WordsBecomeUTF8) {
    EXPECT_EQ(WordAsUTF8("caf\xC3\xA9"), "caf\xC3\xA9");
    // EF could begin a sequence, but "v" can't continue one, so the byte is read as Windows-1252.
    EXPECT_EQ(WordAsUTF8("na\xEFve"), "na\xC3\xAFve");
    EXPECT_EQ(WordAsUTF8("\x9C"), "\xC5\x93");  // oe in Windows-1252
    EXPECT_TRUE(IsUTF8Text("plain caf\xC3\xA9"));
    EXPECT_FALSE(IsUTF8Text("na\xEFve"));
}

}  // namespace
}  // namespace vessaro
