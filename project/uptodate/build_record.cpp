// Writing, reading and checking the build record.

#include "project/uptodate/build_record.h"

#include <charconv>
#include <string_view>

namespace vessaro {

namespace {

constexpr std::string_view kFormatLine = "VessaroBuildRecord 1";

bool Plain(const std::string& text) { return text.find_first_of("\t\r\n") == std::string::npos; }

// The fields of a line split at tabs; the last field takes the rest.
std::vector<std::string_view> Fields(std::string_view line, size_t count) {
    std::vector<std::string_view> fields;
    while (fields.size() + 1 < count) {
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) break;
        fields.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    fields.push_back(line);
    return fields;
}

bool ReadNumber(std::string_view text, std::int64_t& number) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && at == end && !text.empty();
}

}  // namespace

std::optional<std::string> BuildRecordText(const BuildRecord& record) {
    const BuildRequest& request = record.request;
    if (!Plain(request.project)) return std::nullopt;
    std::string text(kFormatLine);
    text += "\nproject\t" + request.project + "\ndepth\t" + std::to_string(request.depth) + '\n';
    for (const std::string& output : request.outputs) {
        if (!Plain(output)) return std::nullopt;
        text += "output\t" + output + '\n';
    }
    for (const BuildRecordEntry& entry : record.entries) {
        if (!Plain(entry.path) || entry.path.empty()) return std::nullopt;
        text += std::string(entry.output ? "out\t" : "in\t") + FileStampKindName(entry.stamp.kind) + '\t' +
                std::to_string(entry.stamp.size) + '\t' + std::to_string(entry.stamp.modifiedNs) + '\t' +
                entry.path + '\n';
    }
    return text;
}

std::optional<BuildRecord> ParseBuildRecord(const std::string& text) {
    BuildRecord record;
    std::string_view rest(text);
    bool formatSeen = false, projectSeen = false, depthSeen = false;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (!formatSeen) {
            if (line != kFormatLine) return std::nullopt;
            formatSeen = true;
            continue;
        }
        const std::vector<std::string_view> head = Fields(line, 2);
        if (head.size() != 2) return std::nullopt;
        if (head[0] == "project" && !projectSeen) {
            record.request.project = std::string(head[1]);
            projectSeen = true;
        } else if (head[0] == "depth" && !depthSeen) {
            std::int64_t depth = 0;
            if (!ReadNumber(head[1], depth) || depth < 0 || depth > 255) return std::nullopt;
            record.request.depth = static_cast<int>(depth);
            depthSeen = true;
        } else if (head[0] == "output") {
            record.request.outputs.emplace_back(head[1]);
        } else if (head[0] == "in" || head[0] == "out") {
            const std::vector<std::string_view> fields = Fields(line, 5);
            BuildRecordEntry entry;
            entry.output = head[0] == "out";
            if (fields.size() != 5 || !ParseFileStampKind(std::string(fields[1]), entry.stamp.kind) ||
                !ReadNumber(fields[2], entry.stamp.size) || !ReadNumber(fields[3], entry.stamp.modifiedNs) ||
                fields[4].empty())
                return std::nullopt;
            entry.path = std::string(fields[4]);
            record.entries.push_back(std::move(entry));
        } else {
            return std::nullopt;
        }
    }
    if (!formatSeen || !projectSeen || !depthSeen) return std::nullopt;
    return record;
}

bool BuildRecordHolds(const BuildRecord& record) {
    for (const BuildRecordEntry& entry : record.entries)
        if (StampOf(entry.path) != entry.stamp) return false;
    return true;
}

}  // namespace vessaro
