#pragma once
// Text that may be UTF-8 or Windows-1252, read the way the HTML output reads
// it: a valid UTF-8 sequence of two to four bytes is one character, any
// other byte a Windows-1252 one. For the files kept in Windows-1252 (WinHelp
// RTF, contents, keyword and project files).

#include <cstddef>
#include <string>
#include <string_view>

namespace vessaro {

// The length of the valid UTF-8 sequence of two to four bytes at index,
// with its code point; 0 (code untouched) for anything else, ASCII included.
std::size_t UTF8SequenceAt(std::string_view text, std::size_t index, char32_t& code);

// Whether the text is valid UTF-8 (plain ASCII included).
bool IsUTF8Text(std::string_view text);

// The Windows-1252 byte of a character (0 to 255), or -1 when it has none.
int AnsiByteOf(char32_t code);

// The UTF-8 bytes of a code point; empty for a surrogate or a number above
// U+10FFFF.
std::string UTF8Of(char32_t code);

// The text in Windows-1252: each UTF-8 sequence becomes its character's
// byte, or "?" when it has none; every other byte stays as it is.
std::string UTF8ToAnsi(std::string_view text);

}  // namespace vessaro
