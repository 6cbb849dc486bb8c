// The HTML utilities: escaping that keeps complete references, page names,
// font sizes both ways and colour values; and the dictionary of captions.

#include <gtest/gtest.h>

#include "output/styling/html_colors.h"
#include "output/styling/html_font_sizes.h"
#include "output/styling/html_text.h"
#include "output/styling/nl_dictionary.h"

namespace vessaro {
namespace {

// Table-driven checks of the HTML helpers and the caption dictionary; most loops pass the input as
// the failure message, so a broken row names itself. Here an ampersand survives only when it opens
// a finished reference: a name that starts with a letter, or a decimal or hexadecimal number,
// closed by a semicolon. Everything short of that becomes &amp;, while quotes, apostrophes and
// bytes above 0x7F pass unchanged. One transliterator serves all rows, so a call must not depend
// on the one before.
TEST(HTMLUtilities, TransliterateKeepsOnlyCompleteReferences) {
    const struct {
        const char* text;
        const char* html;
    } cases[] = {
        {"a & b", "a &amp; b"},
        {"&amp; &lt;x&gt; &#233; &#xE9; &#XE9;", "&amp; &lt;x&gt; &#233; &#xE9; &#XE9;"},
        {"<b>", "&lt;b&gt;"},
        {"end&", "end&amp;"},
        {"&name", "&amp;name"},
        {"&na me;", "&amp;na me;"},
        {"&#;&#x;&#12a;", "&amp;#;&amp;#x;&amp;#12a;"},
        {"&1a;&;", "&amp;1a;&amp;;"},
        {"&\xE9t\xE9;", "&amp;\xE9t\xE9;"},
        {"AT&T's \"x\" \xC3\xA9", "AT&amp;T's \"x\" \xC3\xA9"},
    };
    TqsHTMLTransliterator transliterator;
    for (const auto& c : cases) EXPECT_EQ(transliterator.Transliterate(c.text), c.html) << c.text;
}

// Only the end of the name counts, so the .htm inside dir.htm/a does not help it. An extension
// already there keeps its spelling, and a longer one such as .htmx gets .htm added.
TEST(HTMLUtilities, EnsureHTMLExtension) {
    const struct {
        const char* name;
        const char* page;
    } cases[] = {{"index", "index.htm"},     {"a.HTM", "a.HTM"},       {"a.Html", "a.Html"},
                 {"a.txt", "a.txt.htm"},     {"dir.htm/a", "dir.htm/a.htm"}, {"a.htmx", "a.htmx.htm"}};
    for (const auto& c : cases) EXPECT_EQ(EnsureHTMLExtension(c.name), c.page) << c.name;
}

TEST(HTMLUtilities, FontSizesAndPoints) {
    const int toPoints[][2] = {{-1, 6}, {0, 6}, {1, 8}, {2, 10}, {3, 12}, {4, 14}, {5, 18}, {6, 24}, {7, 36}, {8, 40}};
    for (const auto& c : toPoints) EXPECT_EQ(HTMLFontSizeToPoints(c[0]), c[1]) << c[0];
    // A point size midway between two HTML sizes goes to the larger: 9 lies between 8 and 10 and
    // gives 2, 30 lies between 24 and 36 and gives 7. Sizes are not capped at 7, as 72 points give
    // 14.
    const int toSize[][2] = {{-3, 1}, {0, 1}, {8, 1}, {9, 2}, {10, 2}, {11, 3}, {12, 3}, {13, 4}, {15, 4},
                             {16, 5}, {20, 5}, {21, 6}, {29, 6}, {30, 7}, {36, 7}, {37, 7}, {40, 8}, {72, 14}};
    for (const auto& c : toSize) EXPECT_EQ(PointsToHTMLFontSize(c[0]), c[1]) << c[0];
}

TEST(HTMLUtilities, ColourValues) {
    const struct {
        const char* text;
        bool read;
        int red, green, blue;
    } cases[] = {
        {"#FF8000", true, 255, 128, 0}, {"$00ff7f", true, 0, 255, 127}, {"navy", true, 0, 0, 128},
        {"FUCHSIA", true, 255, 0, 255}, {"Silver", true, 192, 192, 192}, {"#FF80", false, 0, 0, 0},
        {"#GG0000", false, 0, 0, 0},    {"", false, 0, 0, 0},             {"orange", false, 0, 0, 0},
        {"#", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The starting values add up to 6, which is how a refused text is shown to leave the
        // outputs alone.
        std::uint8_t red = 1, green = 2, blue = 3;
        EXPECT_EQ(L1HTML_ColorAsSeparateRGB(c.text, red, green, blue), c.read) << c.text;
        if (!c.read) {
            EXPECT_EQ(red + green + blue, 6) << "components changed for " << c.text;
            continue;
        }
        EXPECT_EQ(red, c.red) << c.text;
        EXPECT_EQ(green, c.green) << c.text;
        EXPECT_EQ(blue, c.blue) << c.text;
    }
}

TEST(NLDictionary, KnowsTheCaptionsAndGivesBackOtherWords) {
    IntfPtr<IqsQ4R_NLDictionary> dictionary(new TqsQ4RDictionary);
    EXPECT_EQ(dictionary->Translate("Note"), "Note");
    // This is the word that a plain echo of the input would fail: it comes back in the caption's
    // spelling.
    EXPECT_EQ(dictionary->Translate("warning"), "Warning");
    EXPECT_EQ(dictionary->Translate("Caution"), "Caution");
}

}  // namespace
}  // namespace vessaro
