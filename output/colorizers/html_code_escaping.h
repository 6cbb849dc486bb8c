#pragma once
// Code shown in HTML as it was written, never read as markup.

#include <string>
#include <string_view>

namespace vessaro {

// "&", "<" and ">" as "&amp;", "&lt;" and "&gt;"; every other byte copied.
std::string EscapeCodeForHTML(std::string_view text);
void AppendCodeForHTML(std::string& target, std::string_view text);
// The same with '"' as "&quot;", for an attribute value in double quotes.
std::string EscapeCodeForHTMLAttribute(std::string_view text);

}  // namespace vessaro
