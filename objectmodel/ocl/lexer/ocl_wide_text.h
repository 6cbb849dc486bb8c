#pragma once
// OCL source is wide text: our 8-bit strings are read as UTF-8 (a byte that
// is no part of a valid UTF-8 sequence as Windows-1252) and counted in UTF-16
// units; token texts go back as UTF-8. The character classes of OCL names,
// numbers and white space come from ICU.

#include <cstdint>
#include <string>
#include <string_view>

namespace vessaro {

std::u16string OCLTextToWide(std::string_view text);
// UTF-8; a lone surrogate becomes U+FFFD.
std::string OCLWideToText(std::u16string_view text);
// The number of UTF-16 units of the text read as OCLTextToWide reads it.
std::int32_t OCLWideLength(std::string_view text);

bool IsOCLLetter(char32_t c);
bool IsOCLLetterOrDigit(char32_t c);
bool IsOCLUpperCase(char32_t c);
// Code points 9 to 13, 32, 0x85, 0xA0, 0x1680, 0x2000 to 0x200A, 0x2028,
// 0x2029, 0x202F and 0x3000.
bool IsOCLWhiteSpace(char32_t c);

}  // namespace vessaro
