/*
 * Changes case, compares text and converts to and from UTF-16 for single-byte Windows-1252
 * strings, whatever the process's locale. The functions without Ansi in their names fold ASCII
 * letters by arithmetic, while the Ansi ones that deal with case look bytes up in two tables built
 * on first use. The orderings share one comparison loop and differ only in the byte mapping they
 * pass to it.
 */
#include "foundation/base/ansi_text.h"

#include <array>

namespace vessaro {

namespace {

using Table = std::array<unsigned char, 256>;

// Upper- and lower-case tables of Windows-1252: ASCII letters, the accented
// letters 0xC0-0xDE / 0xE0-0xFE (without the multiplication and division
// signs), and the pairs S/s, OE/oe, Z/z with caron and Y with diaeresis.
struct CaseTables {
    Table upper{};
    Table lower{};
    CaseTables() {
        // Both tables start as the identity, so a byte without a case partner maps to itself.
        // IsAnsiUpper and IsAnsiLower rely on that.
        for (int i = 0; i < 256; ++i) upper[i] = lower[i] = static_cast<unsigned char>(i);
        auto pair = [this](int up, int low) {
            upper[low] = static_cast<unsigned char>(up);
            lower[up] = static_cast<unsigned char>(low);
        };
        for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
        // Here too the lower-case form lies 32 higher, as 0xC9 and 0xE9. The range stops before
        // 0xDF, which has no partner; 0xFF gets its own from 0x9F below.
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7) pair(c, c + 32);
        pair(0x8A, 0x9A);
        pair(0x8C, 0x9C);
        pair(0x8E, 0x9E);
        pair(0x9F, 0xFF);
    }
};

const CaseTables& Tables() {
    static const CaseTables tables;
    return tables;
}

// Where char is signed, bytes from 0x80 up are negative; without this cast they would index before
// the tables and sort ahead of ASCII.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

// The first differing mapped byte decides; if there is none, the shorter text comes first, so "ab"
// against "abc" gives -1. Callers should use only the sign, as the size of a byte difference
// varies.
template <class Map>
int CompareMapped(std::string_view a, std::string_view b, Map map) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const int ca = map(a[i]), cb = map(b[i]);
        if (ca != cb) return ca - cb;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Code points of 0x80-0x9F in Windows-1252 (0 where the byte is undefined).
const char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

char UpCaseChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char LowCaseChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = UpCaseChar(c);
    return result;
}

std::string LowerCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = LowCaseChar(c);
    return result;
}

int CompareText(std::string_view a, std::string_view b) {
    // Folding to upper case also settles where punctuation sorts: "_" (95) comes after every
    // letter, since letters compare as 65 to 90.
    return CompareMapped(a, b, [](char c) { return static_cast<int>(U(UpCaseChar(c))); });
}

// Folding maps one byte to one byte, so texts of different lengths can't be equal and need no
// comparison.
bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

char AnsiUpperChar(char c) { return static_cast<char>(Tables().upper[U(c)]); }
char AnsiLowerChar(char c) { return static_cast<char>(Tables().lower[U(c)]); }

std::string AnsiUpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = AnsiUpperChar(c);
    return result;
}

std::string AnsiLowerCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = AnsiLowerChar(c);
    return result;
}

int AnsiCompareText(std::string_view a, std::string_view b) {
    const Table& upper = Tables().upper;
    return CompareMapped(a, b, [&upper](char c) { return static_cast<int>(upper[U(c)]); });
}

int AnsiCompareStr(std::string_view a, std::string_view b) {
    // Plain unsigned byte order: "Z" comes before "a", and accented letters come after all of
    // ASCII.
    return CompareMapped(a, b, [](char c) { return static_cast<int>(U(c)); });
}

bool AnsiSameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // From the end: the paths of one folder, looked up among each other,
    // share their heads and differ near the end.
    const Table& upper = Tables().upper;
    // The test decrements after comparing, so the body sees size - 1 down to 0, and two empty
    // texts count as equal without entering it.
    for (size_t i = a.size(); i-- > 0;)
        if (upper[U(a[i])] != upper[U(b[i])]) return false;
    return true;
}

// A byte is upper case exactly when the lower-case table changes it, and the other way round for
// IsAnsiLower.
bool IsAnsiUpper(char c) { return Tables().lower[U(c)] != U(c); }
bool IsAnsiLower(char c) { return Tables().upper[U(c)] != U(c); }
bool IsAnsiLetter(char c) {
    const unsigned char u = U(c);
    // The four bytes listed are letters without a case partner, which the table tests can't
    // detect.
    return IsAnsiUpper(c) || IsAnsiLower(c) || u == 0xDF || u == 0xAA || u == 0xBA || u == 0x83;
}

std::u16string AnsiToWide(std::string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (char c : text) {
        const unsigned char u = U(c);
        // Only 0x80 to 0x9F need the table: 0x80 becomes U+20AC. Bytes elsewhere equal their code
        // points, and an undefined one such as 0x81 passes through with its value unchanged.
        if (u >= 0x80 && u < 0xA0 && kHighControls[u - 0x80] != 0)
            result.push_back(kHighControls[u - 0x80]);
        else
            result.push_back(static_cast<char16_t>(u));
    }
    return result;
}

std::string WideToAnsi(std::u16string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char16_t w : text) {
        if (w < 0x80 || (w >= 0xA0 && w <= 0xFF)) {
            result.push_back(static_cast<char>(w));
            continue;
        }
        // Stays "?" unless the table holds the character; U+0178 is found at index 31 and becomes
        // 0x9F. Code units are handled singly, so a surrogate pair gives two question marks.
        char mapped = '?';
        for (int i = 0; i < 32; ++i)
            if (kHighControls[i] == w && w != 0) mapped = static_cast<char>(0x80 + i);
        result.push_back(mapped);
    }
    return result;
}

}  // namespace vessaro
