// Lines of tab-separated fields.

#include "foundation/base/tab_fields.h"

namespace vessaro {

bool FitsOneField(std::string_view text) {
    // Three searches for one byte each (memchr over the whole text) take a
    // fraction of one search for any of three, which tries them byte by
    // byte: the page memo and the record check some 30,000 names a build.
    return text.find('\t') == std::string_view::npos && text.find('\n') == std::string_view::npos &&
           text.find('\r') == std::string_view::npos;
}

std::optional<std::vector<std::string_view>> LinesAfterFormatLine(std::string_view text,
                                                                  std::string_view formatLine) {
    std::vector<std::string_view> lines;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (first && line != formatLine) return std::nullopt;
        if (!first) lines.push_back(line);
        first = false;
    }
    if (first) return std::nullopt;
    return lines;
}

std::vector<std::string_view> TabFields(std::string_view line, std::size_t count) {
    std::vector<std::string_view> fields;
    while (fields.size() + 1 < count) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) break;
        fields.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    fields.push_back(line);
    return fields;
}

}  // namespace vessaro
