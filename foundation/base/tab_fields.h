#pragma once
// Lines of tab-separated fields, as the build's own text files store them
// (the build record, the page memo, the stored topic structures): a field
// may hold no tab and no line break, and numbers are whole decimal fields.

#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace vessaro {

// True when the text holds no tab, CR or LF.
bool FitsOneField(std::string_view text);

// The lines of a text that starts with formatLine, after it: nothing when
// it does not, or when the last line lacks its line break (a text cut
// short).
std::optional<std::vector<std::string_view>> LinesAfterFormatLine(std::string_view text,
                                                                  std::string_view formatLine);

// The fields of a line: all but the last split at tabs, the last the rest
// (which may hold tabs). Fewer than count when the line has fewer tabs.
std::vector<std::string_view> TabFields(std::string_view line, std::size_t count);

// Reads the whole text as a number; false when any of it is not.
template <class Number>
bool ReadWholeNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace vessaro
