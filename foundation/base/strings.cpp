/*
 * Cuts, searches, compares, pads and converts strings, keeping no state between calls. Copy and
 * Pos translate between 1-based int positions and string_view offsets, and routines such as
 * TextBefore and TextAfter pass a position from one to the other, with 0 for not found. SamePathW
 * brings both paths to one form and then compares them as 8-bit text, while EqualTextW folds
 * UTF-16 units directly. The scanners at the end move a position held by the caller, so calls can
 * be chained over one text.
 */
#include "foundation/base/strings.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {

using Size = std::string_view::size_type;

int Len(std::string_view text) { return static_cast<int>(text.size()); }
// Plain char may be signed; without this cast a byte such as 0xE9 could be negative and pass for a
// control character or blank.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

// Characters first to first + count - 1 (1-based), cut to the text.
std::string Copy(std::string_view text, int first, int count) {
    if (first < 1) first = 1;
    // A start past the end has to return early, since substr throws for one beyond the text. A
    // count that is too long needs no test, as substr cuts it.
    if (count <= 0 || first > Len(text)) return {};
    return std::string(text.substr(static_cast<Size>(first - 1), static_cast<Size>(count)));
}

int Pos(std::string_view sub, std::string_view text) {
    // find would report an empty sub at offset 0, that is position 1. Here it counts as not found,
    // so TextBefore gives the whole text and TextAfter nothing.
    if (sub.empty()) return 0;
    const Size found = text.find(sub);
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Simple case folding of the letters the system meets in names: ASCII,
// Latin-1, Latin Extended-A, Greek and basic Cyrillic.
char16_t FoldCase(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
    if (c == 0x178) return 0xFF;
    if (c == 0x17F) return u's';
    // Latin Extended-A alternates upper/lower; the pairs start on an even code
    // below 0x138 and from 0x14A to 0x177, on an odd code elsewhere.
    if (c >= 0x100 && c <= 0x17E && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149) {
        // 0x139 is odd and outside both even ranges, so it is upper case and folds to 0x13A; 0x14A
        // is even and inside the second, so it folds to 0x14B.
        const bool evenUpper = c < 0x138 || (c >= 0x14A && c <= 0x177);
        const bool isUpper = ((c % 2) == 0) == evenUpper;
        return isUpper ? static_cast<char16_t>(c + 1) : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return static_cast<char16_t>(c + 32);
    if (c == 0x3C2) return 0x3C3;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return static_cast<char16_t>(c + 37);
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return static_cast<char16_t>(c + 63);
    if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
    return c;
}

std::u16string WithTrailingSeparator(std::u16string_view path) {
    std::u16string result(path);
    for (char16_t& c : result)
        if (c == u'\\') c = u'/';
    if (result.empty() || result.back() != u'/') result += u'/';
    return result;
}

const TCharSet kSpacePercentDot = TCharSet::Of(" %.");

}  // namespace

std::string RightStr(std::string_view text, int count) {
    if (count <= 0) return {};
    if (count >= Len(text)) return std::string(text);
    return std::string(text.substr(text.size() - static_cast<Size>(count)));
}

std::string LastChars(std::string_view text, int count) { return RightStr(text, count); }

std::string LeftStr(std::string_view text, int count) { return Copy(text, 1, count); }

std::string CopyFrom(std::string_view text, int index) { return Copy(text, index, Len(text)); }

std::string CopyRange(std::string_view text, int first, int last) { return Copy(text, first, last - first + 1); }

char CharAt(std::string_view text, int position) {
    QS_ASSERT(position >= 1, "L1String");
    return position <= Len(text) ? text[static_cast<Size>(position - 1)] : '\0';
}

char LastChar(std::string_view text) { return text.empty() ? '\0' : text.back(); }

std::string FirstDigit(std::string_view text) {
    for (char c : text)
        if (IsDigit(c)) return std::string(1, c);
    return {};
}

int LastCharPos(char c, std::string_view text) {
    const Size found = text.rfind(c);
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

int LastPos(std::string_view sub, std::string_view text) {
    if (sub.empty() || text.empty()) return 0;
    const Size found = text.rfind(sub);
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

// Searches upper-cased copies, but callers use the position in the original text, which holds only
// while UpperCase keeps the length unchanged.
int LastPosIgnoreCase(std::string_view sub, std::string_view text) {
    return LastPos(UpperCase(sub), UpperCase(text));
}

// The result counts from index, not from the start of text: looking for "b" in "abcb" from 3
// searches "cb" and gives 2. Adding index - 1 gives the position in text, 4.
int PosFrom(std::string_view sub, std::string_view text, int index) { return Pos(sub, CopyFrom(text, index)); }

std::string TextBefore(std::string_view text, std::string_view sub) {
    const int p = Pos(sub, text);
    return p == 0 ? std::string(text) : Copy(text, 1, p - 1);
}

// Without a match the result is empty, while TextBefore returns the whole text: "name" split at
// "=" gives "name" and nothing.
std::string TextAfter(std::string_view text, std::string_view sub) {
    const int p = Pos(sub, text);
    return p == 0 ? std::string() : CopyFrom(text, p + Len(sub));
}

std::string TextAfterIgnoreCase(std::string_view text, std::string_view sub) {
    const int p = Pos(UpperCase(sub), UpperCase(text));
    return p == 0 ? std::string() : CopyFrom(text, p + Len(sub));
}

std::string TextAfterLastIgnoreCase(std::string_view text, std::string_view sub) {
    const int p = LastPosIgnoreCase(sub, text);
    return p == 0 ? std::string() : CopyFrom(text, p + Len(sub));
}

std::string TextUpToChar(std::string_view text, char c, bool include) {
    const Size found = text.find(c);
    if (found == std::string_view::npos) return std::string(text);
    return std::string(text.substr(0, include ? found + 1 : found));
}

std::string TextAfterLastChar(std::string_view text, char c, bool include) {
    const Size found = text.rfind(c);
    if (found == std::string_view::npos) return {};
    return std::string(text.substr(include ? found : found + 1));
}

std::string TextBeforeLastChar(std::string_view text, char c) {
    const Size found = text.rfind(c);
    return std::string(found == std::string_view::npos ? text : text.substr(0, found));
}

std::string TextBetween(std::string_view text, char opening, char closing) {
    const Size close = text.find(closing);
    // With the closing character at offset 0, close - 1 would wrap around and let rfind search the
    // whole text.
    if (close == std::string_view::npos || close == 0) return {};
    // Looking back from the first closing character finds the innermost pair: "a(b(c)d)" gives
    // "c". If both characters are the same the result is empty, as none can precede the first.
    const Size open = text.rfind(opening, close - 1);
    if (open == std::string_view::npos) return {};
    return std::string(text.substr(open + 1, close - open - 1));
}

bool SplitAtCharSet(std::string_view text, const TCharSet& set, std::string& before, std::string& after) {
    char separator;
    return SplitAtCharSetEx(text, set, before, after, separator);
}

// The character split at goes into neither part. text must not view before or after, since they
// are written while text is still being read.
bool SplitAtCharSetEx(std::string_view text, const TCharSet& set, std::string& before, std::string& after,
                      char& separator) {
    for (Size i = 0; i < text.size(); ++i) {
        if (set.Contains(text[i])) {
            before = text.substr(0, i);
            after = text.substr(i + 1);
            separator = text[i];
            return true;
        }
    }
    before = text;
    after.clear();
    separator = '\0';
    return false;
}

std::string CopyCharsInSet(int index, std::string_view text, const TCharSet& set) {
    if (index < 1 || index > Len(text)) return {};
    return LeadingCharsInSet(text.substr(static_cast<Size>(index - 1)), set);
}

std::string LeadingCharsInSet(std::string_view text, const TCharSet& set) {
    return std::string(text.substr(0, static_cast<Size>(CountLeadingCharsInSet(text.data(), Len(text), set))));
}

int CountLeadingCharsInSet(const char* buffer, int length, const TCharSet& set) {
    int n = 0;
    while (n < length && set.Contains(buffer[n])) ++n;
    return n;
}

std::string PointerStringToString(const TPointerString& value) {
    return StringFromBuffer(value.Pointer, value.Length);
}

// Takes exactly count characters, NULs included, and needs no terminator. The pointer is not used
// for a count of 0, so a default TPointerString gives an empty string.
std::string StringFromBuffer(const char* buffer, int count) {
    return count <= 0 ? std::string() : std::string(buffer, static_cast<Size>(count));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsWhiteSpaceChar(char c) { return U(c) < 33; }

bool IsWhiteSpaceOnly(std::string_view text) {
    for (char c : text)
        if (!IsWhiteSpaceChar(c)) return false;
    return true;
}

bool ContainsChar(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

bool ContainsCharIgnoreCase(std::string_view text, char c) {
    return ContainsChar(AnsiUpperCase(text), AnsiUpperChar(c));
}

bool ContainsCharInSet(std::string_view text, const TCharSet& set) {
    for (char c : text)
        if (set.Contains(c)) return true;
    return false;
}

int FindCharPositions(std::string_view text, const TCharSet& set, std::vector<int>& positions) {
    int added = 0;
    for (int i = 0; i < Len(text); ++i) {
        if (set.Contains(text[static_cast<Size>(i)])) {
            positions.push_back(i + 1);
            ++added;
        }
    }
    return added;
}

std::string RemoveCharsInSet(std::string_view text, const TCharSet& set) { return ReplaceCharsInSet(text, set, ""); }

// Replaces character by character, so a run of three gives three replacements, and inserted text
// is not searched again. RemoveCharsInSet relies on an empty replacement deleting.
std::string ReplaceCharsInSet(std::string_view text, const TCharSet& set, std::string_view replacement) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (set.Contains(c))
            result += replacement;
        else
            result += c;
    }
    return result;
}

std::string ReplaceSpacePercentDot(std::string_view text) { return ReplaceCharsInSet(text, kSpacePercentDot, "_"); }

// Control characters vanish first, then space, percent and dot become underscores: "a", a tab and
// "b.c" give "ab_c". A space, code 32, lies above the removed range.
std::string StripControlAndReplaceSpacePercentDot(std::string_view text) {
    return ReplaceSpacePercentDot(RemoveCharsInSet(text, TCharSet::Range(0, 31)));
}

std::string NonAlphaNumToUnderscore(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (!IsDigit(c) && !(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z')) c = '_';
    return result;
}

bool EqualText(std::string_view a, std::string_view b) { return SameText(a, b); }

bool EqualTrimmedText(std::string_view a, std::string_view b) { return EqualText(TrimText(a), TrimText(b)); }

bool EqualTextW(std::u16string_view a, std::u16string_view b) {
    // FoldCase maps one code unit to one, so texts of different length can't match, and the loop
    // may index b by a's length.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

bool SameTextW(std::u16string_view a, std::u16string_view b) { return EqualText(WideToAnsi(a), WideToAnsi(b)); }

bool SamePathW(std::u16string_view a, std::u16string_view b) {
    // Both paths get a closing separator below, so without this test an empty path would equal the
    // root "/".
    if (a.empty() || b.empty()) return a.empty() && b.empty();
    return SameTextW(WithTrailingSeparator(a), WithTrailingSeparator(b));
}

// Only a space starts a new word, and the other letters are lowered: "north-east USA" gives
// "North-east Usa".
std::string CapitalizeWords(std::string_view text) {
    std::string result(text);
    for (Size i = 0; i < result.size(); ++i)
        result[i] = (i == 0 || result[i - 1] == ' ') ? AnsiUpperChar(result[i]) : AnsiLowerChar(result[i]);
    return result;
}

std::string TrimText(std::string_view text) {
    Size first = 0, last = text.size();
    while (first < last && U(text[first]) <= ' ') ++first;
    while (last > first && U(text[last - 1]) <= ' ') --last;
    return std::string(text.substr(first, last - first));
}

bool IsEmptyTrimmed(std::string_view text) { return TrimText(text).empty(); }

// Trims before measuring, so blanks around the text are lost even when no padding is needed: " 7 "
// padded to 3 with '0' gives "007". Longer texts are not cut.
std::string PadLeft(std::string_view text, int length, char c) {
    std::string trimmed = TrimText(text);
    if (Len(trimmed) >= length) return trimmed;
    return std::string(static_cast<Size>(length - Len(trimmed)), c) + trimmed;
}

std::string PadRight(std::string_view text, int length, char c) {
    std::string trimmed = TrimText(text);
    if (Len(trimmed) < length) trimmed.append(static_cast<Size>(length - Len(trimmed)), c);
    return trimmed;
}

std::string RepeatString(std::string_view text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i) result += text;
    return result;
}

std::string SingleQuote(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string Unquote(std::string_view text) {
    if (!text.empty() && (text[0] == '"' || text[0] == '\'')) return Copy(text, 2, Len(text) - 2);
    return std::string(text);
}

std::string WrapIfNotEmpty(std::string_view text, std::string_view prefix, std::string_view suffix) {
    if (text.empty()) return {};
    return std::string(prefix) + std::string(text) + std::string(suffix);
}

void DeleteLastChars(std::string& text, int count) {
    if (count <= 0) return;
    text.resize(count >= Len(text) ? 0 : text.size() - static_cast<Size>(count));
}

void RemoveTrailingLineBreak(std::string& text) {
    if (text.size() < 2) return;
    // The pair is tested first so that CR LF goes as one break. Only one break is removed.
    if (text.ends_with("\r\n"))
        text.resize(text.size() - 2);
    else if (text.back() == '\r' || text.back() == '\n')
        text.pop_back();
}

// The match is one-sided: 'b' removes "b" or "B", while 'B' removes only "B".
void RemoveTrailingChar(std::string& text, char c) {
    if (!text.empty() && (text.back() == c || text.back() == UpCaseChar(c))) text.pop_back();
}

// inside tells whether a quoted run is open. For "a", CR, LF, "b": a goes into the run opened at
// the start, CR closes it and adds "' +#13", LF adds "+#10", b reopens with "+ '", and the end
// closes the run. A text that starts with a control character gets an empty literal in front, as
// in '' +#10.
std::string ToPascalStringLiteral(std::string_view text) {
    std::string result = "'";
    bool inside = true;
    for (char c : text) {
        const bool quoted = U(c) >= 32;
        if (inside && !quoted)
            result += "' +";
        else if (!inside && !quoted)
            result += "+";
        else if (!inside && quoted)
            result += "+ '";
        inside = quoted;
        if (c == '\'')
            result += "''";
        else if (quoted)
            result += c;
        else
            result += "#" + std::to_string(U(c));
    }
    if (inside) result += "'";
    return result;
}

// Gives RTF body text without a header or enclosing group. tabReplacement goes in unescaped, so it
// can be a control word such as \tab.
std::string PlainTextToRtf(std::string_view text, std::string_view tabReplacement) {
    std::string result;
    for (Size i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\t': result += tabReplacement; break;
            case '\r':
            case '\n':
                // The space ends the control word and isn't shown; without it, letters that follow
                // would be read as part of the word.
                result += "\\line ";
                // CR LF is one break; every other CR or LF is a break of its own.
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                break;
            case '\\':
            case '{':
            case '}':
                result += '\\';
                result += c;
                break;
            default: result += c;
        }
    }
    return result;
}

// Suits 1-based search results, where 0 means not found: 0 and 7 give 7, 3 and 7 give 3.
int MinPositive(int a, int b) {
    if (a <= 0) return b;
    if (b <= 0) return a;
    return MinInt2(a, b);
}

// false comes back both for a recognised no and for an unreadable text, so only valid tells them
// apart; it is set on every path. Case is ignored.
bool TryStrToBoolean(std::string_view text, bool& valid) {
    const std::string upper = UpperCase(text);
    valid = true;
    if (upper == "YES" || upper == "TRUE" || upper == "1") return true;
    if (upper == "NO" || upper == "FALSE" || upper == "0") return false;
    valid = false;
    return false;
}

bool StrToBoolean(std::string_view text) {
    bool valid;
    const bool value = TryStrToBoolean(text, valid);
    if (!valid) throw Exception("Couldn't cast " + std::string(text) + " to boolean.");
    return value;
}

bool StrToBooleanDef(std::string_view text, bool defaultValue) {
    bool valid;
    const bool value = TryStrToBoolean(text, valid);
    return valid ? value : defaultValue;
}

std::string BoolToYesNo(bool value) { return value ? "Yes" : "No"; }

std::string BoolToTrueFalse(bool value) { return value ? "True" : "False"; }

// Skips tab, LF, CR and space only, fewer than IsWhiteSpaceChar accepts. It can leave position one
// past the end, and leaves one below 1 unchanged.
void SkipWhiteSpace(std::string_view text, int& position) {
    while (position >= 1 && position <= Len(text)) {
        const char c = text[static_cast<Size>(position - 1)];
        if (c != '\t' && c != '\n' && c != '\r' && c != ' ') break;
        ++position;
    }
}

bool SkipPastChar(std::string_view text, int& position, char c) {
    const Size found = text.find(c, static_cast<Size>(position > 1 ? position - 1 : 0));
    if (found == std::string_view::npos) {
        position = Len(text) + 1;
        return false;
    }
    // One is added for the 1-based position and one to step past the character: in "a>b" the
    // offset is 1 and position becomes 3, the "b".
    position = static_cast<int>(found) + 2;
    return true;
}

// Needs "</" exactly at position. In "</b>x" from 1 the search starts at offset 2, finds '>' at 3
// and leaves position at 5, the "x". On failure position is unchanged, whereas SkipPastChar moves
// it past the end.
bool SkipEndTag(std::string_view text, int& position) {
    if (position < 1 || position >= Len(text)) return false;
    if (text.substr(static_cast<Size>(position - 1), 2) != "</") return false;
    const Size close = text.find('>', static_cast<Size>(position + 1));
    if (close == std::string_view::npos) return false;
    position = static_cast<int>(close) + 2;
    return true;
}

// A forward slash counts too, since IsSeparator accepts both kinds.
bool StartsWithDotOrBackslash(std::string_view text) {
    return !text.empty() && (text[0] == '.' || IsSeparator(text[0]));
}

}  // namespace vessaro
