#pragma once
// Search over the bytes of a text, as find and replace use it: plain text or
// a regular expression (PCRE2, bytes, no UTF mode), with case sensitivity,
// whole words by the Windows-1252 letter table and searching backwards.
// "^" and "$" stand at every line break: CR LF, a lone CR and a lone LF.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vessaro {

// The option flags of find and replace, one integer as the settings keep it.
enum SearchFlag : int {
    kSearchReplaceAllRun = 8,  // added to the flags Replace All stores
    kSearchCaseSensitive = 16,
    kSearchRegex = 32,
    kSearchWholeWords = 64,
    kSearchBackwards = 128,
};

// Steps a regular expression may take at one position before it is refused.
inline constexpr unsigned kRegexMatchLimit = 2'000'000;

struct TextMatch {
    int start = 0;
    int length = 0;
    // Groups 0 to 9 of a regular expression as (start, length); start -1
    // for a group that took no part. Empty for plain text.
    std::vector<std::pair<int, int>> groups;
    int End() const { return start + length; }
};

class TextSearch {
public:
    // Raises Exception naming the expression, the offset and what was wrong
    // when a regular expression does not compile.
    TextSearch(const std::string& pattern, int flags);
    ~TextSearch();
    TextSearch(const TextSearch&) = delete;
    TextSearch& operator=(const TextSearch&) = delete;

    // Forwards: the first match starting at from or later. Backwards (by the
    // flags): the last match ending at or before from. An empty pattern
    // matches nothing. Raises Exception when the expression takes more than
    // kRegexMatchLimit steps.
    std::optional<TextMatch> Find(const std::string& text, int from) const;
    // As Find, forwards whatever the flags say.
    std::optional<TextMatch> FindForward(const std::string& text, int from) const;

    // The text that replaces the match: the replacement as it stands, or
    // for a regular expression with \0 to \9 standing for the groups and
    // \\ for one backslash.
    std::string Replacement(const std::string& text, const TextMatch& match, const std::string& replacement) const;

    int Flags() const { return flags_; }

private:
    std::optional<TextMatch> MatchAt(const std::string& text, int from) const;
    bool WholeWordAt(const std::string& text, int start, int length) const;

    std::string pattern_;
    int flags_;
    struct Regex;
    std::unique_ptr<Regex> regex_;
};

// Whether a byte belongs to a word: a Windows-1252 letter, a digit or "_".
bool IsWordByte(char c);

}  // namespace vessaro
