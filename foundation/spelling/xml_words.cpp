// Finding the words of an XML text between its markup.

#include "foundation/spelling/xml_words.h"

#include <algorithm>

#include "foundation/base/utf8_ansi.h"

namespace vessaro {

namespace {

// Windows-1252's characters 0x80 to 0x9F (0 where it has none).
constexpr char32_t kAnsiHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Windows-1252 differs from Unicode's first 256 codes just in 0x80 to 0x9F, so other bytes are
// their own code. Byte 0x9A is entry 26 of the table, U+0161.
char32_t AnsiCode(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? kAnsiHigh[byte - 0x80] : byte; }

bool IsLetterCode(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (c < 0xC0) return c == 0x0160 || c == 0x0152 || c == 0x017D || c == 0x0161 || c == 0x0153 || c == 0x017E;
    // The multiplication and division signs sit among the accented letters of Latin-1.
    if (c == 0xD7 || c == 0xF7) return false;
    if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, symbols, arrows
    if (c >= 0x3000 && c <= 0x303F) return false;
    if (c >= 0xFE30 && c <= 0xFE4F) return false;
    // Fullwidth punctuation and digits end at 0xFF20; the fullwidth letter A follows at 0xFF21.
    if (c >= 0xFF00 && c <= 0xFF20) return false;
    // The remaining codes pass as letters without a table, so Greek, Cyrillic or Chinese text
    // forms words too.
    return true;
}

// Covers the typographic apostrophe as well, which Windows-1252 text holds as byte 0x92.
bool IsApostropheCode(char32_t c) { return c == '\'' || c == 0x2019; }

// The character at index: its code and its length in bytes.
char32_t CharAt(std::string_view text, std::size_t i, std::size_t& length) {
    char32_t code = 0;
    length = UTF8SequenceAt(text, i, code);
    if (length > 0) return code;
    // A length of 0 means no UTF-8 sequence was found. The single byte is then read as
    // Windows-1252, and the length of 1 keeps the callers' loops moving.
    length = 1;
    return AnsiCode(static_cast<unsigned char>(text[i]));
}

bool StartsWith(std::string_view text, std::size_t i, std::string_view what) {
    // substr cuts off at the end of the text, so a prefix that does not fit compares unequal. The
    // index must not exceed the text's size, or substr throws.
    return text.substr(i, what.size()) == what;
}

// The index after the first "what" at or after i; the end when absent.
std::size_t After(std::string_view text, std::size_t i, std::string_view what) {
    const std::size_t found = text.find(what, i);
    return found == std::string_view::npos ? text.size() : found + what.size();
}

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The index after the markup that starts with "<" at i, or i itself when
// the "<" starts none (a lone "<" in text).
std::size_t SkipMarkup(std::string_view text, std::size_t i) {
    if (i + 1 >= text.size()) return i;
    const char next = text[i + 1];
    // Comments are tested before the quote-aware loop, since an apostrophe or ">" inside one has
    // no meaning: "<!-- don't > -->" ends at its "-->".
    if (StartsWith(text, i, "<!--")) return After(text, i + 4, "-->");
    if (next == '?') return After(text, i + 2, "?>");
    if (!(next == '/' || next == '!' || IsNameStart(next))) return i;
    // A tag or a declaration: up to the ">" outside quotes (and, in a
    // declaration, outside its internal subset's brackets).
    char quote = 0;
    // In "<!DOCTYPE a [<!ENTITY b 'c'>]>" the first ">" is met at depth 1 and passed over; the
    // last one, at depth 0, ends the declaration.
    int brackets = 0;
    for (std::size_t j = i + 1; j < text.size(); ++j) {
        const char c = text[j];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (next == '!' && c == '[') {
            ++brackets;
        } else if (next == '!' && c == ']') {
            // A stray "]" must not push the depth below 0, where no ">" would match.
            brackets = std::max(0, brackets - 1);
        } else if (c == '>' && brackets == 0) {
            return j + 1;
        }
    }
    // Unclosed markup takes the rest of the text with it.
    return text.size();
}

// The index after a reference starting with "&" at i, or i when it is none.
std::size_t SkipReference(std::string_view text, std::size_t i) {
    std::size_t j = i + 1;
    if (j < text.size() && text[j] == '#') ++j;
    const std::size_t nameStart = j;
    // The limit of 40 bytes bounds the search after a bare "&".
    while (j < text.size() && j - i < 40) {
        const char c = text[j];
        // At least one character must precede the ";": "&amp;" at 0 returns 5, while "&;" and
        // "&#;" are no references.
        if (c == ';') return j > nameStart ? j + 1 : i;
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80))
            return i;
        ++j;
    }
    return i;
}

// These bytes belong to a run but turn all of it into a name.
bool IsNameByte(char c) { return (c >= '0' && c <= '9') || c == '_'; }

// Collects the words of text[from, to), which holds no markup.
void WordsOfRun(std::string_view text, std::size_t from, std::size_t to, std::vector<TextWord>& words) {
    std::size_t i = from;
    while (i < to) {
        std::size_t length = 0;
        const char32_t code = CharAt(text, i, length);
        if (!IsLetterCode(code) && !IsNameByte(text[i])) {
            i += length;
            continue;
        }
        // A run of letters, digits and underscores with apostrophes inside.
        const std::size_t start = i;
        std::size_t end = i;
        bool name = false;
        while (i < to) {
            const char32_t c = CharAt(text, i, length);
            if (IsLetterCode(c) || IsNameByte(text[i])) {
                // The flag holds to the end of the run, so "abc1" is dropped whole and not
                // reported as "abc".
                name = name || IsNameByte(text[i]);
                i += length;
                end = i;
                continue;
            }
            // An apostrophe joins only when a letter follows within the run: "don't" is one word
            // of 5 bytes, and "dogs'" yields "dogs".
            if (IsApostropheCode(c) && i + length < to) {
                std::size_t nextLength = 0;
                if (IsLetterCode(CharAt(text, i + length, nextLength))) {
                    i += length;
                    continue;
                }
            }
            break;
        }
        if (!name)
            words.push_back({static_cast<int>(start), static_cast<int>(end - start)});
    }
}

}  // namespace

std::vector<TextWord> XMLTextWords(std::string_view text) {
    std::vector<TextWord> words;
    std::size_t i = 0;
    std::size_t runStart = 0;
    // Text from runStart up to the given end has not been searched for words yet; flush does that
    // just before markup is passed.
    auto flush = [&](std::size_t end) {
        if (end > runStart) WordsOfRun(text, runStart, end, words);
    };
    while (i < text.size()) {
        const char c = text[i];
        // This test has to come before SkipMarkup, which would take the section for a declaration
        // and skip its content as bracketed.
        if (c == '<' && StartsWith(text, i, "<![CDATA[")) {
            flush(i);
            // 9 is the length of "<![CDATA[".
            const std::size_t contentStart = i + 9;
            const std::size_t close = text.find("]]>", contentStart);
            const std::size_t contentEnd = close == std::string_view::npos ? text.size() : close;
            WordsOfRun(text, contentStart, contentEnd, words);
            i = close == std::string_view::npos ? text.size() : close + 3;
            runStart = i;
        } else if (c == '<' || c == '&') {
            const std::size_t after = c == '<' ? SkipMarkup(text, i) : SkipReference(text, i);
            // An unchanged index means a lone "<" or "&". It stays in the current run, where it
            // merely separates words.
            if (after == i) {
                ++i;
                continue;
            }
            // A reference splits the text around it: "caf&eacute;s" gives the words "caf" and "s".
            flush(i);
            i = after;
            runStart = i;
        } else {
            ++i;
        }
    }
    // Text after the last markup is still pending here.
    flush(text.size());
    return words;
}

TextLineIndex::TextLineIndex(std::string_view text) {
    starts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Stepping onto the LF makes CR LF add a single start: "a\r\nb" has lines starting at 0
        // and 3.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (text[i] == '\r' || text[i] == '\n') starts_.push_back(static_cast<int>(i + 1));
    }
}

TextLineColumn TextLineIndex::At(int offset) const {
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
    const int line = static_cast<int>(it - starts_.begin());
    return {line, offset - starts_[line - 1] + 1};
}

std::string WordAsUTF8(std::string_view word) {
    std::string out;
    out.reserve(word.size());
    for (std::size_t i = 0; i < word.size();) {
        char32_t code = 0;
        const std::size_t length = UTF8SequenceAt(word, i, code);
        if (length > 0) {
            out.append(word.substr(i, length));
            i += length;
            continue;
        }
        // Bytes from 0x80 up are converted, so "caf\xe9" becomes 5 bytes; those without a
        // Windows-1252 character have code 0 and are left out.
        const auto byte = static_cast<unsigned char>(word[i]);
        if (byte < 0x80)
            out.push_back(word[i]);
        else if (const char32_t c = AnsiCode(byte))
            out += UTF8Of(c);
        ++i;
    }
    return out;
}

}  // namespace vessaro
