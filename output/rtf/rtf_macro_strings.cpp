/*
 * Copies a macro argument byte by byte with the kind's backslashes before the special characters;
 * for kind 1, it's becomes it\'s.
 */
#include "output/rtf/rtf_macro_strings.h"

#include "foundation/base/errors.h"

namespace vessaro {

std::string EscapeMacroString(std::string_view text, int kind) {
    QS_ASSERT(kind == 1 || kind == 2, "QS_RTFWriter");
    const std::string_view escape = kind == 1 ? "\\" : "\\\\";
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (c == '"' || c == '\'' || c == '\\' || c == '`') result += escape;
        result += c;
    }
    return result;
}

}  // namespace vessaro
