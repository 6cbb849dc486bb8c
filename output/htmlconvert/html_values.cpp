/*
 * Turns topic file text into the forms the HTML output needs. Attribute values, plain text and
 * script strings each get their own escaping, while reference expansion is a separate step, so a
 * caller picks by what it holds. Page text takes another path: SavePageText scans it for valid
 * UTF-8 and has PageTextToUTF8 rebuild it when the scan stops short of the end. The functions
 * share no state.
 */
#include "output/htmlconvert/html_values.h"

#include <cstdint>

#include "foundation/base/ansi_text.h"
#include "foundation/base/utf8_ansi.h"
#include "foundation/documents/markup_escaping.h"
#include "foundation/files/file_io.h"
#include "output/styling/html_text.h"
#include "project/file/reference_expansion.h"

namespace vessaro {

std::string HTMLAttributeText(std::string_view value) {
    const std::string text = HTMLTransliterate(value);
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (c == '"')
            result += "&quot;";
        else
            result += c;
    }
    return result;
}

std::string HTMLEscapedText(std::string_view text) { return EscapeMarkupText(text); }

std::string ExpandedValue(std::string_view value) {
    // One pass, so an expanded "&" never starts another reference.
    return ExpandReferences(value);
}

std::string ScriptStringText(std::string_view value) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string result;
    for (const char c : value) {
        // Where char is signed, a byte such as 0xE9 would be negative: it would pass as a control
        // character and index kHex below zero.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\'' || c == '"' || c == '\\' || c == '<' || c == '>' || c == '&' || byte < 0x20) {
            // Two hex digits are written each time, so a digit that follows in the text stays
            // outside the escape: "<" (0x3C) becomes \x3C.
            result += "\\x";
            result += kHex[byte >> 4];
            result += kHex[byte & 15];
        } else {
            result += c;
        }
    }
    return result;
}

bool IsPageID(std::string_view id) {
    return !id.empty() && id.find('/') == std::string_view::npos && id.find('\\') == std::string_view::npos;
}

namespace {

// Encodes one UTF-16 unit by itself, without joining surrogate pairs. 0x20AC takes the three-byte
// branch and gives E2 82 AC.
void AppendUTF8(std::string& out, char16_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Where the run of valid UTF-8 starting at i ends: the first byte that is
// not part of a valid sequence, or the text's end.
std::size_t EndOfValidUTF8(std::string_view text, std::size_t i) {
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
        } else if (char32_t code = 0; const std::size_t length = UTF8SequenceAt(text, i, code)) {
            i += length;
        } else {
            break;
        }
    }
    return i;
}

}  // namespace

std::string PageTextToUTF8(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = EndOfValidUTF8(text, i);
        result.append(text.substr(i, end - i));
        if (end == text.size()) break;
        // Just one byte is converted before the scan resumes, so valid text after it is kept: in
        // "a", 0xE9, "b" the middle byte becomes C3 A9.
        for (const char16_t code : AnsiToWide(text.substr(end, 1))) AppendUTF8(result, code);
        i = end + 1;
    }
    return result;
}

void SavePageText(std::string_view text, const std::string& fileName) {
    // Most pages are valid UTF-8 already and are written as they are.
    if (EndOfValidUTF8(text, 0) == text.size())
        WriteGeneratedFile(fileName, text);
    else
        WriteGeneratedFile(fileName, PageTextToUTF8(text));
}

}  // namespace vessaro
