// Plain and PCRE2 search over bytes, whole words, backwards, replacements.

#include "editors/text/text_search.h"

// Finds a pattern in a byte string, either by comparing bytes or through PCRE2, and expands
// replacements. The constructor compiles a regular expression once; MatchAt then gives the first
// raw match from a position, FindForward drops those that fail the whole-word test, and Find
// repeats FindForward to search backwards. Replacement reads the groups MatchAt recorded, so it
// needs the same text the match came from. The width must be defined before the PCRE2 header,
// which uses it to choose the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"

namespace vessaro {

// Owns the PCRE2 objects. Both free functions accept null, so an expression that failed to
// compile, and so has no code or context, is destroyed the same way.
struct TextSearch::Regex {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    ~Regex() {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

namespace {

std::string PcreMessage(int code) {
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(code, buffer, sizeof buffer);
    return reinterpret_cast<const char*>(buffer);
}

}  // namespace

bool IsWordByte(char c) { return IsAnsiLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

TextSearch::TextSearch(const std::string& pattern, int flags) : pattern_(pattern), flags_(flags) {
    // An empty pattern is not compiled even with the regex flag, so regex_ stays null; MatchAt
    // turns the empty pattern away before searching.
    if (!(flags & kSearchRegex) || pattern.empty()) return;
    regex_ = std::make_unique<Regex>();
    pcre2_compile_context* compile = pcre2_compile_context_create(nullptr);
    // CR, LF and CR LF all end a line here. Together with PCRE2_MULTILINE this lets "^" match at 3
    // in "a\r\nb" but not at 2, between the CR and the LF.
    pcre2_set_newline(compile, PCRE2_NEWLINE_ANYCRLF);
    // The two NEVER options keep a pattern from switching modes itself, for instance with a
    // leading "(*UTF)"; offsets and character classes then stay those of single bytes.
    uint32_t options = PCRE2_MULTILINE | PCRE2_NEVER_UTF | PCRE2_NEVER_UCP;
    if (!(flags & kSearchCaseSensitive)) options |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE offset = 0;
    regex_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                                 &offset, compile);
    pcre2_compile_context_free(compile);
    if (!regex_->code)
        throw Exception("Invalid regular expression \"" + pattern + "\" at offset " + std::to_string(offset) + ": " +
                        PcreMessage(error));
    regex_->context = pcre2_match_context_create(nullptr);
    // The limits bound each pcre2_match call, not a whole Find, which may make many calls.
    // Exceeding one makes the call return an error, which MatchAt turns into an exception.
    pcre2_set_match_limit(regex_->context, kRegexMatchLimit);
    pcre2_set_depth_limit(regex_->context, 10'000);
}

TextSearch::~TextSearch() = default;

// Looks only at the bytes just outside the match; an end of the text counts as a boundary. In
// "xbegin" the match at 1 fails because of the "x" before it.
bool TextSearch::WholeWordAt(const std::string& text, int start, int length) const {
    if (!(flags_ & kSearchWholeWords)) return true;
    if (start > 0 && IsWordByte(text[static_cast<size_t>(start - 1)])) return false;
    const size_t end = static_cast<size_t>(start + length);
    return end >= text.size() || !IsWordByte(text[end]);
}

// The first match starting at from or later, whole words not yet checked.
std::optional<TextMatch> TextSearch::MatchAt(const std::string& text, int from) const {
    const int size = static_cast<int>(text.size());
    if (from < 0) from = 0;
    if (from > size || pattern_.empty()) return std::nullopt;
    if (!regex_) {
        const int length = static_cast<int>(pattern_.size());
        const bool exact = flags_ & kSearchCaseSensitive;
        for (int start = from; start + length <= size; ++start) {
            int i = 0;
            while (i < length) {
                const char a = text[static_cast<size_t>(start + i)];
                const char b = pattern_[static_cast<size_t>(i)];
                if (exact ? a != b : AnsiLowerChar(a) != AnsiLowerChar(b)) break;
                ++i;
            }
            if (i == length) return TextMatch{start, length, {}};
        }
        return std::nullopt;
    }
    // Sized from the pattern, the block has one offset pair for the whole match and one for each
    // group. It is a raw pointer, so each way out below frees it, including before a throw.
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(regex_->code, nullptr);
    const int rc = pcre2_match(regex_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                               static_cast<PCRE2_SIZE>(from), 0, data, regex_->context);
    if (rc == PCRE2_ERROR_NOMATCH) {
        pcre2_match_data_free(data);
        return std::nullopt;
    }
    if (rc < 0) {
        pcre2_match_data_free(data);
        if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT)
            throw Exception("The regular expression \"" + pattern_ +
                            "\" takes too many steps on this text; search stopped");
        throw Exception("The regular expression \"" + pattern_ + "\" failed: " + PcreMessage(rc));
    }
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data);
    const uint32_t pairs = pcre2_get_ovector_count(data);
    TextMatch match;
    match.start = static_cast<int>(vector[0]);
    match.length = static_cast<int>(vector[1] - vector[0]);
    for (uint32_t i = 0; i < pairs && i < 10; ++i) {
        // rc is one more than the highest group that took part, so later pairs are unset. For
        // "(\w+)=(x)?" on "a=b", rc is 2 of 3 pairs and group 2 is recorded as (-1, 0). Ten
        // entries are enough because a replacement names a group by one digit.
        if (i >= static_cast<uint32_t>(rc) || vector[2 * i] == PCRE2_UNSET)
            match.groups.emplace_back(-1, 0);
        else
            match.groups.emplace_back(static_cast<int>(vector[2 * i]),
                                      static_cast<int>(vector[2 * i + 1] - vector[2 * i]));
    }
    pcre2_match_data_free(data);
    return match;
}

std::optional<TextMatch> TextSearch::FindForward(const std::string& text, int from) const {
    for (int position = from;;) {
        std::optional<TextMatch> match = MatchAt(text, position);
        if (!match || WholeWordAt(text, match->start, match->length)) return match;
        // Moves one byte past the rejected start, not past its end, so overlapping candidates are
        // still seen and an empty match cannot loop forever. For "en[a-z]" in "ends end", the
        // match at 0 is followed by "s", and the search resumes at 1 and finds 5.
        position = match->start + 1;
    }
}

std::optional<TextMatch> TextSearch::Find(const std::string& text, int from) const {
    if (!(flags_ & kSearchBackwards)) return FindForward(text, from);
    // The last match (at any start) that ends at or before from.
    std::optional<TextMatch> last;
    for (int position = 0;;) {
        std::optional<TextMatch> match = FindForward(text, position);
        // Matches arrive in rising order of start, so the scan can stop here. A match with bytes
        // in it that starts at from must end after it, but an empty one there ends exactly at from
        // and still counts, hence the extra 1.
        if (!match || match->start >= from + (match->length == 0 ? 1 : 0)) break;
        // A match that straddles from is passed over: in "ab ab" from 1, the match at 0 ends at 2,
        // and the next start, 3, ends the scan with nothing found.
        if (match->End() <= from) last = match;
        position = match->start + 1;
    }
    return last;
}

std::string TextSearch::Replacement(const std::string& text, const TextMatch& match,
                                    const std::string& replacement) const {
    if (!regex_) return replacement;
    std::string result;
    for (size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        // A backslash at the very end has nothing to escape and is kept; the test also keeps the
        // next read inside the string.
        if (c != '\\' || i + 1 == replacement.size()) {
            result += c;
            continue;
        }
        const char next = replacement[i + 1];
        if (next >= '0' && next <= '9') {
            const size_t group = static_cast<size_t>(next - '0');
            if (group < match.groups.size() && match.groups[group].first >= 0)
                result.append(text, static_cast<size_t>(match.groups[group].first),
                              static_cast<size_t>(match.groups[group].second));
            ++i;
        } else if (next == '\\') {
            result += '\\';
            ++i;
        } else {
            // Only the backslash is added and i stays put, so the following character is copied on
            // the next round and "\q" remains "\q".
            result += c;
        }
    }
    return result;
}

}  // namespace vessaro
