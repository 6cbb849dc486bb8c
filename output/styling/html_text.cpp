/*
 * Escapes text for HTML in a single pass and completes page file names. At each ampersand the
 * escaping looks ahead for a whole reference and leaves it alone if there is one, so text that is
 * already escaped comes out unchanged.
 */
#include "output/styling/html_text.h"

#include "foundation/base/ansi_text.h"

namespace vessaro {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDecimal(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDecimal(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Entity names as HTML and our markup reader know them: an ASCII letter,
// then letters, digits, ".", "-" and "_".
bool IsNameStart(char c) { return IsAsciiLetter(c); }

bool IsNameChar(char c) { return IsAsciiLetter(c) || IsDecimal(c) || c == '.' || c == '-' || c == '_'; }

// Whether text[p] ("&") starts a complete reference.
bool StartsReference(std::string_view text, std::size_t p) {
    std::size_t q = p + 1;
    if (q < text.size() && text[q] == '#') {
        ++q;
        bool (*digit)(char) = IsDecimal;
        if (q < text.size() && (text[q] == 'x' || text[q] == 'X')) {
            // The marker changes which digits count: "&#x4A;" is a reference, "&#4A;" is not,
            // because the decimal scan stops at the A.
            digit = IsHex;
            ++q;
        }
        const std::size_t first = q;
        while (q < text.size() && digit(text[q])) ++q;
        // "&#;" fails for want of a digit, "&#65" for want of the semicolon.
        return q > first && q < text.size() && text[q] == ';';
    }
    if (q >= text.size() || !IsNameStart(text[q])) return false;
    while (q < text.size() && IsNameChar(text[q])) ++q;
    return q < text.size() && text[q] == ';';
}

}  // namespace

std::string TqsHTMLTransliterator::Transliterate(std::string_view text) { return HTMLTransliterate(text); }

std::string HTMLTransliterate(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t p = 0; p < text.size(); ++p) {
        switch (text[p]) {
            case '<': result += "&lt;"; break;
            case '>': result += "&gt;"; break;
            // Only the ampersand is settled here; the rest of a reference holds no character that
            // needs escaping and is copied by the default case.
            case '&': result += StartsReference(text, p) ? "&" : "&amp;"; break;
            default: result += text[p];
        }
    }
    return result;
}

std::string EnsureHTMLExtension(std::string_view fileName) {
    // Separators are searched along with the dot, so a dot in a directory name does not count:
    // "v1.2/intro" stops at the slash and becomes "v1.2/intro.htm".
    const std::size_t dot = fileName.find_last_of("./\\");
    if (dot != std::string_view::npos && fileName[dot] == '.') {
        const std::string extension = UpperCase(fileName.substr(dot));
        if (extension == ".HTM" || extension == ".HTML") return std::string(fileName);
    }
    return std::string(fileName) + ".htm";
}

}  // namespace vessaro
