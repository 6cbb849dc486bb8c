#pragma once
// Splits one command-line text into an argument vector by the Windows
// quoting rules, so that programs are always started from a vector and never
// through a shell.

#include <string>
#include <string_view>
#include <vector>

namespace vessaro {

// Blanks and tabs separate arguments; double quotes group; inside quotes a
// doubled quote is one literal quote; 2n backslashes before a quote give n
// backslashes (the quote groups), 2n+1 give n backslashes and a literal quote;
// other backslashes are literal.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace vessaro
