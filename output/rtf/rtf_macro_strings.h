#pragma once
// String arguments of WinHelp macros: quotes, back-quotes and backslashes
// escaped so that the text cannot end the macro's string.

#include <string>
#include <string_view>

namespace vessaro {

// Kind 1: one backslash before every ", ', ` and \ (the macro text is
// RTF-escaped afterwards). Kind 2: two backslashes (the macro text goes raw
// into the RTF, where the doubled backslash reads as one). Any other kind is
// a programming error.
std::string EscapeMacroString(std::string_view text, int kind);

}  // namespace vessaro
