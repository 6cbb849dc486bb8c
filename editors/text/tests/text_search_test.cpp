// Search over bytes as a table: plain and regular expressions, case, whole
// words by the Windows-1252 letters, backwards, "^" and "$" at every line
// end, replacements with groups, and the faults a user can make.

#include "editors/text/text_search.h"

#include <gtest/gtest.h>

#include "foundation/base/errors.h"

namespace vessaro {
namespace {

// Runs TextSearch through tables of cases and checks positions, lengths, expanded replacements and
// error texts. Each FindCase row becomes its own search: the pattern and flags go to the
// constructor, the text and starting offset to Find. Positions are byte offsets, so an accented
// Windows-1252 letter counts as one. The remaining tests feed a found match back into Replacement
// and provoke the two kinds of error: an expression that does not compile, and one that exceeds
// its step limits while matching.
struct FindCase {
    const char* name;
    std::string text;
    std::string pattern;
    int flags;
    int from;
    int start;  // -1: nothing found
    int length;
};

// The literal "\xe9" "abc abc" is split because a, b and c are hex digits and would otherwise be
// read as part of the escape. For backwards rows the starting offset bounds the end of the match:
// in "ab ab ab" from 6, the match at 3 ends at 5 and counts, while the one at 6 ends at 8 and does
// not.
const FindCase kFinds[] = {
    {"plain, any case", "Begin x; BEGIN", "begin", 0, 1, 9, 5},
    {"plain, case sensitive", "Begin x; BEGIN begin", "begin", kSearchCaseSensitive, 0, 15, 5},
    {"Windows-1252 letters fold", "na\xc4ve NA\xe4VE", "na\xe4ve", 0, 0, 0, 5},
    {"whole words pass over parts of words", "xbegin begin_ begin", "begin", kSearchWholeWords, 0, 14, 5},
    {"an accented letter is part of a word", "\xe9" "abc abc", "abc", kSearchWholeWords, 0, 5, 3},
    {"backwards: the last match ending before", "ab ab ab", "ab", kSearchBackwards, 6, 3, 2},
    {"backwards: overlapping matches", "aaa", "aa", kSearchBackwards, 3, 1, 2},
    {"backwards: none before", "ab ab", "ab", kSearchBackwards, 1, -1, 0},
    {"nothing found", "abc", "x", 0, 0, -1, 0},
    {"an empty pattern finds nothing", "abc", "", 0, 0, -1, 0},
    {"regex", "var x1, y22: Integer;", "[a-z][0-9]+", kSearchRegex, 0, 4, 2},
    {"regex from a position", "var x1, y22: Integer;", "[a-z][0-9]+", kSearchRegex, 5, 8, 3},
    {"regex, any case", "END", "end", kSearchRegex, 0, 0, 3},
    {"regex, case sensitive", "END end", "end", kSearchRegex | kSearchCaseSensitive, 0, 4, 3},
    {"regex, whole words", "ends end", "en[a-z]", kSearchRegex | kSearchWholeWords, 0, 5, 3},
    {"^ after a lone CR", "a\rb", "^b", kSearchRegex, 0, 2, 1},
    {"^ after a lone LF", "a\nb", "^b", kSearchRegex, 0, 2, 1},
    {"^ after CR LF", "a\r\nb", "^b", kSearchRegex, 0, 3, 1},
    {"$ before CR LF", "ab\r\ncd", "b$", kSearchRegex, 0, 1, 1},
    {"$ before a lone CR", "ab\rcd", "b$", kSearchRegex, 0, 1, 1},
    {"no ^ between CR and LF", "a\r\nb", "^", kSearchRegex, 1, 3, 0},
    {"regex backwards", "x1 x2 x3", "x[0-9]", kSearchRegex | kSearchBackwards, 5, 3, 2},
};

TEST(TextSearch, FindsAsTheFlagsSay) {
    for (const FindCase& c : kFinds) {
        SCOPED_TRACE(c.name);
        const TextSearch search(c.pattern, c.flags);
        const std::optional<TextMatch> match = search.Find(c.text, c.from);
        // A row that expects nothing leaves its length unchecked, and the optional must not be
        // read.
        if (c.start < 0) {
            EXPECT_FALSE(match);
            continue;
        }
        ASSERT_TRUE(match);
        EXPECT_EQ(match->start, c.start);
        EXPECT_EQ(match->length, c.length);
    }
}

// In the third row group 2 takes no part in the match and group 9 does not exist, and both expand
// to nothing, leaving "<>". The last row is a plain search, so its backslashes and digits come
// back untouched.
TEST(TextSearch, ReplacementsExpandGroupsOnlyForRegularExpressions) {
    const struct {
        const char* pattern;
        int flags;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"(\\w+)=(\\w+)", kSearchRegex, "\\2=\\1", "b=a"},
        {"(\\w+)=(\\w+)", kSearchRegex, "[\\0] \\\\ \\q", "[a=b] \\ \\q"},
        {"(\\w+)=(x)?", kSearchRegex, "<\\2\\9>", "<>"},
        {"a=b", 0, "\\1\\0", "\\1\\0"},
    };
    const std::string text = "a=b";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replacement);
        const TextSearch search(c.pattern, c.flags);
        const std::optional<TextMatch> match = search.Find(text, 0);
        ASSERT_TRUE(match);
        EXPECT_EQ(search.Replacement(text, *match, c.replacement), c.expected);
    }
}

TEST(TextSearch, ABadExpressionIsNamedWithWhatWasWrong) {
    try {
        TextSearch search("(abc", kSearchRegex);
        FAIL() << "no error";
    } catch (const Exception& error) {
        // Offset 4 is the end of the four-byte pattern, where the closing parenthesis is missed.
        // The library's own wording after the colon is left out of the comparison.
        EXPECT_NE(std::string(error.what()).find("Invalid regular expression \"(abc\" at offset 4: "),
                  std::string::npos)
            << error.what();
    }
    // Without the regex flag the same pattern is plain text and nothing is compiled.
    EXPECT_NO_THROW(TextSearch("(abc", 0));
}

TEST(TextSearch, AnExpressionThatRunsAwayStopsWithAMessage) {
    const TextSearch search("(a+)+$", kSearchRegex);
    // The "!" keeps "$" from matching after the run of a's, so the nested repeats try a number of
    // ways to split the 40 letters that doubles with each letter, until a limit ends the match.
    const std::string text = std::string(40, 'a') + "!";
    try {
        search.Find(text, 0);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The regular expression \"(a+)+$\" takes too many steps on this text; search stopped");
    }
}

}  // namespace
}  // namespace vessaro
