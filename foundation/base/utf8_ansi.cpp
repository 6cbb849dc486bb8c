// UTF-8 sequences in 8-bit text, and their Windows-1252 bytes.

#include "foundation/base/utf8_ansi.h"

#include "foundation/base/ansi_text.h"

namespace vessaro {

// The lead byte fixes the length, the smallest code point that length may carry and the first
// payload bits; the loop adds six bits for each continuation byte.
std::size_t UTF8SequenceAt(std::string_view text, std::size_t index, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[index]);
    std::size_t length = 0;
    char32_t minimum = 0;
    char32_t value = 0;
    // C0 and C1 could only begin overlong forms of ASCII, and 80 to BF are continuation bytes, so
    // none of them counts as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, value = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop reads on: a sequence cut off by the end of the text is none.
    if (index + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[index + k]);
        if ((next & 0xC0) != 0x80) return 0;
        // For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // Turns down what the lead byte alone lets through: E0 80 80 gives 0, below 0x800; ED A0 80
    // gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    code = value;
    return length;
}

bool IsUTF8Text(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t code = 0;
        const std::size_t length = UTF8SequenceAt(text, i, code);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

int AnsiByteOf(char32_t code) {
    // These characters have their own number as their byte; 0x80 to 0x9F go through the conversion
    // below instead. A real "?" is answered here, so it is not mistaken for a failed conversion.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
    // The cast below would cut a larger code down to a different character.
    if (code > 0xFFFF) return -1;
    const std::string ansi = WideToAnsi(std::u16string(1, static_cast<char16_t>(code)));
    // "?" stands for a character Windows-1252 lacks.
    return ansi == "?" ? -1 : static_cast<unsigned char>(ansi[0]);
}

std::string UTF8Of(char32_t code) {
    std::string out;
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

std::string UTF8ToAnsi(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        // ASCII gives length 0 as well, so it is copied by the else branch like a stray byte.
        if (const std::size_t length = UTF8SequenceAt(text, i, code)) {
            const int byte = AnsiByteOf(code);
            result += byte < 0 ? '?' : static_cast<char>(byte);
            i += length;
        } else {
            result += text[i++];
        }
    }
    return result;
}

}  // namespace vessaro
