// Checking the table counts of a Hunspell affix file.

#include "platform/affix_file_check.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "foundation/base/errors.h"

namespace vessaro {

namespace {

// The blank-separated words of a line.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

// The position of the count in a table's first line: "REP 12" and
// "PFX A Y 12"; 0 for a line that starts no table.
size_t CountPosition(const std::vector<std::string_view>& words) {
    if (words.empty()) return 0;
    const std::string_view key = words[0];
    if (key == "PFX" || key == "SFX") return words.size() == 4 ? 3 : 0;
    for (const char* table : {"REP", "MAP", "BREAK", "COMPOUNDRULE", "CHECKCOMPOUNDPATTERN"})
        if (key == table) return words.size() == 2 ? 1 : 0;
    return 0;
}

}  // namespace

void CheckAffixTableCounts(std::string_view text, const std::string& fileName) {
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string_view> words = Words(lines[i]);
        const size_t position = CountPosition(words);
        if (position == 0) continue;
        const std::string_view written = words[position];
        std::uint64_t count = 0;
        const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), count);
        // A count that is no number is Hunspell's to judge.
        if (end != written.data() + written.size()) continue;
        const size_t following = lines.size() - i - 1;
        if (error == std::errc() && count <= following) {
            i += count;  // the table's entries
            continue;
        }
        throw Exception("The dictionary " + fileName + " is damaged: line " + std::to_string(i + 1) + " (" +
                        std::string(words[0]) + ") announces " + std::string(written) + " entries, but only " +
                        std::to_string(following) + " lines follow.");
    }
}

}  // namespace vessaro
