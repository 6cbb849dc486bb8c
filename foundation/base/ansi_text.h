#pragma once
// Character case and comparison of 8-bit text. "Upper case" without a
// qualifier is the plain ASCII mapping (a to z only); "ANSI" case follows the
// Windows-1252 character set, from tables of our own, never the process locale.

#include <string>
#include <string_view>

namespace vessaro {

// ASCII mapping.
char UpCaseChar(char c);
char LowCaseChar(char c);
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// <0, 0 or >0 comparing both texts in ASCII upper case.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

// Windows-1252 mapping.
char AnsiUpperChar(char c);
char AnsiLowerChar(char c);
std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);
// <0, 0 or >0 comparing both texts in Windows-1252 upper case, byte order.
int AnsiCompareText(std::string_view a, std::string_view b);
int AnsiCompareStr(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);

// Windows-1252 character classes.
bool IsAnsiLetter(char c);
bool IsAnsiUpper(char c);
bool IsAnsiLower(char c);

// Conversion between Windows-1252 and UTF-16 (the wide strings of COM and
// property borders). Characters without a Windows-1252 form become "?".
std::u16string AnsiToWide(std::string_view text);
std::string WideToAnsi(std::u16string_view text);

}  // namespace vessaro
