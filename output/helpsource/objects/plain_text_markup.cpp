// Escaping of plain texts written into help-source markup.

#include "output/helpsource/objects/plain_text_markup.h"

namespace vessaro {

// Replaces the four markup characters in one pass over the input, so the "&" of an inserted entity
// is not escaped again: a<b becomes a&lt;b. Calling it on already escaped text would escape twice.
std::string EscapePlainTextForMarkup(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                result += "&amp;";
                break;
            case '<':
                result += "&lt;";
                break;
            case '>':
                result += "&gt;";
                break;
            case '"':
                result += "&quot;";
                break;
            default:
                result += c;
        }
    }
    return result;
}

}  // namespace vessaro
