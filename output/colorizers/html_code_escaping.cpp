// Escaping of code for HTML.

#include "output/colorizers/html_code_escaping.h"

namespace vessaro {

// Replaces the characters HTML would read as markup; the functions returning a string build on
// this one, which appends without clearing its target. Existing entities are not recognised, so
// "&lt;" becomes "&amp;lt;" and a text must be escaped just once.
void AppendCodeForHTML(std::string& target, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&': target += "&amp;"; break;
            case '<': target += "&lt;"; break;
            case '>': target += "&gt;"; break;
            default: target += c;
        }
    }
}

std::string EscapeCodeForHTML(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    AppendCodeForHTML(result, text);
    return result;
}

std::string EscapeCodeForHTMLAttribute(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        // AppendCodeForHTML copies '"' unchanged, which would end the attribute value.
        if (c == '"')
            result += "&quot;";
        else
            AppendCodeForHTML(result, std::string_view(&c, 1));
    }
    return result;
}

}  // namespace vessaro
