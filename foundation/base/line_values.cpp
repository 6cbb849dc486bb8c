// Refusing line breaks in values that go on one line of a file.

#include "foundation/base/line_values.h"

#include "foundation/base/errors.h"

namespace vessaro {

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

std::string ShowLineBreaks(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else
            shown += c;
    }
    return shown;
}

const std::string& OneLineValue(const std::string& value, std::string_view what) {
    if (!HoldsLineBreak(value)) return value;
    throw Exception(std::string(what) + " holds a line break: \"" + ShowLineBreaks(value) + "\".");
}

}  // namespace vessaro
