// Writing, reading and checking the build record.

#include "project/uptodate/build_record.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/tab_fields.h"
#include "foundation/files/build_file_log.h"
#include "platform/registry_store.h"

namespace vessaro {

namespace {

// Records of the first form hold no tab or line break in a field and no
// escapes; the second escapes them, so that any name can be recorded.
constexpr std::string_view kFormatLine = "VessaroBuildRecord 2";
constexpr std::string_view kUnescapedFormatLine = "VessaroBuildRecord 1";

// The characters written escaped, by their byte.
constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> special{};
    for (const unsigned char c : {'\\', '\t', '\n', '\r'}) special[c] = true;
    return special;
}();

// Where the first character to escape is; npos for none. A plain loop over
// a table: find_first_of looks up each character among the four.
size_t SpecialAt(std::string_view field) {
    for (size_t i = 0; i < field.size(); ++i)
        if (kSpecial[static_cast<unsigned char>(field[i])]) return i;
    return std::string_view::npos;
}

// Appends the field with '\\', tab, LF and CR written as "\\", "\t",
// "\n" and "\r".
void AppendField(std::string& text, std::string_view field) {
    for (size_t special; (special = SpecialAt(field)) != std::string_view::npos;) {
        text.append(field.substr(0, special));
        text += '\\';
        const char c = field[special];
        text += c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : '\\';
        field.remove_prefix(special + 1);
    }
    text.append(field);
}

// The field read back; nothing for an escape the writer does not make.
std::optional<std::string> Unescaped(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            text += field[i];
            continue;
        }
        if (++i == field.size()) return std::nullopt;
        switch (field[i]) {
            case '\\': text += '\\'; break;
            case 't': text += '\t'; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            default: return std::nullopt;
        }
    }
    return text;
}

// The fields of a line split at every tab, up to five of them; answers how
// many there are (six for a line with more).
size_t Fields(std::string_view line, std::array<std::string_view, 5>& fields) {
    size_t found = 0;
    while (found + 1 < fields.size()) {
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) break;
        fields[found++] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    fields[found++] = line;
    return line.find('\t') == std::string_view::npos ? found : found + 1;
}

// The number of line breaks in the text; memchr skips the long lines'
// bytes many at a time, where a count compares each one.
size_t LineBreaks(std::string_view text) {
    size_t count = 0;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (at != end) {
        const void* found = std::memchr(at, '\n', static_cast<size_t>(end - at));
        if (!found) break;
        ++count;
        at = static_cast<const char*>(found) + 1;
    }
    return count;
}

// A stamp's number: digits alone (as the writer puts them) are read here,
// anything else as ReadWholeNumber reads it (a sign, say). Nineteen digits
// fit an unsigned 64-bit sum; more than the largest stamp is no number.
bool ReadStampNumber(std::string_view text, std::int64_t& value) {
    if (text.empty() || text.size() > 19) return ReadWholeNumber(text, value);
    std::uint64_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return ReadWholeNumber(text, value);
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
    value = static_cast<std::int64_t>(number);
    return true;
}

// An entry's line, with its line break.
void AppendEntryLine(std::string& text, bool output, const FileStamp& stamp, std::string_view path) {
    text += output ? "out\t" : "in\t";
    text += FileStampKindName(stamp.kind);
    for (const std::int64_t number : {stamp.size, stamp.modifiedNs}) {
        char digits[24];
        digits[0] = '\t';
        const auto written = std::to_chars(digits + 1, digits + sizeof digits, number);
        text.append(digits, written.ptr);
    }
    text += '\t';
    AppendField(text, path);
    text += '\n';
}

}  // namespace

std::optional<std::string> BuildRecordText(const BuildRecord& record) {
    BuildRecordView view;
    view.request = record.request;
    view.errors.assign(record.errors.begin(), record.errors.end());
    view.settings = record.settings;
    view.warnings.assign(record.warnings.begin(), record.warnings.end());
    view.entries.reserve(record.entries.size());
    for (const BuildRecordEntry& entry : record.entries) view.entries.push_back({entry.output, entry.stamp, entry.path});
    return BuildRecordText(view);
}

bool EveryEntryHasAPath(const BuildRecordView& record) {
    return std::none_of(record.entries.begin(), record.entries.end(),
                        [](const BuildRecordView::Entry& entry) { return entry.path.empty(); });
}

void WriteBuildRecordText(const BuildRecordView& record, const std::function<void(std::string_view)>& write) {
    const BuildRequest& request = record.request;
    // Pieces of some 256 KiB, each handed over once full.
    constexpr size_t kPiece = 256u << 10;
    std::string text(kFormatLine);
    text.reserve(kPiece + 4096);
    text += "\nproject\t";
    AppendField(text, request.project);
    text += "\ndepth\t" + std::to_string(request.depth) + '\n';
    for (const std::string& output : request.outputs) {
        text += "output\t";
        AppendField(text, output);
        text += '\n';
    }
    for (const std::string& input : request.inputs) {
        text += "input\t";
        AppendField(text, input);
        text += '\n';
    }
    for (const std::string_view error : record.errors) {
        text += "error\t";
        AppendField(text, error);
        text += '\n';
    }
    for (const std::string_view warning : record.warnings) {
        text += "warning\t";
        AppendField(text, warning);
        text += '\n';
    }
    for (const BuildSetting& setting : record.settings) {
        text += "setting\t";
        AppendField(text, setting.key);
        text += '\t';
        AppendField(text, setting.name);
        text += '\t';
        AppendField(text, setting.value);
        text += '\n';
    }
    // Some ten thousand lines (every page is one).
    for (const BuildRecordView::Entry& entry : record.entries) {
        if (text.size() >= kPiece) {
            write(text);
            text.clear();
        }
        AppendEntryLine(text, entry.output, entry.stamp, entry.path);
    }
    if (!text.empty()) write(text);
}

std::optional<std::string> BuildRecordText(const BuildRecordView& record) {
    if (!EveryEntryHasAPath(record)) return std::nullopt;
    size_t size = 4096;
    for (const BuildRecordView::Entry& entry : record.entries) size += entry.path.size() + 64;
    std::string text;
    text.reserve(size);
    WriteBuildRecordText(record, [&text](std::string_view piece) { text += piece; });
    return text;
}

std::optional<std::string> RestampedRecordText(std::string_view text, const BuildRecordView& record,
                                               const std::unordered_map<std::string, FileStamp>& stamps) {
    // A record of the form without escapes is written anew in full.
    if (!text.starts_with(std::string(kFormatLine) + "\n")) return std::nullopt;
    // The few paths by view, so that no entry's path is copied to be looked up.
    std::unordered_map<std::string_view, const FileStamp*> byPath;
    for (const auto& [path, stamp] : stamps) byPath.emplace(path, &stamp);
    // The lines to write anew, by where they stand in the text.
    std::vector<std::pair<size_t, const BuildRecordView::Entry*>> changed;
    for (const BuildRecordView::Entry& entry : record.entries) {
        if (!byPath.contains(entry.path)) continue;
        // A path read back from an escape is no part of the text.
        if (entry.path.data() < text.data() || entry.path.data() + entry.path.size() > text.data() + text.size())
            return std::nullopt;
        changed.emplace_back(static_cast<size_t>(entry.path.data() - text.data()), &entry);
    }
    if (changed.size() != stamps.size()) return std::nullopt;
    std::sort(changed.begin(), changed.end());
    std::string restamped;
    restamped.reserve(text.size() + changed.size() * 16);
    size_t copied = 0;
    for (const auto& [at, entry] : changed) {
        const size_t start = text.rfind('\n', at);
        const size_t end = text.find('\n', at);
        if (start == std::string_view::npos || end == std::string_view::npos || start + 1 < copied) return std::nullopt;
        restamped.append(text.substr(copied, start + 1 - copied));
        AppendEntryLine(restamped, entry->output, *byPath.at(entry->path), entry->path);
        copied = end + 1;
    }
    restamped.append(text.substr(copied));
    return restamped;
}

std::optional<BuildRecordView> ParseBuildRecordView(std::string_view text) {
    BuildRecordView record;
    record.entries.reserve(LineBreaks(text));
    size_t at = 0;
    bool formatSeen = false, projectSeen = false, depthSeen = false, escaped = false;
    // A field as it was recorded: in place unless it holds an escape.
    const auto field = [&](std::string_view written) -> std::optional<std::string_view> {
        if (!escaped || written.find('\\') == std::string_view::npos) return written;
        std::optional<std::string> plain = Unescaped(written);
        if (!plain) return std::nullopt;
        return record.decoded.emplace_back(std::move(*plain));
    };
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!formatSeen) {
            if (line != kFormatLine && line != kUnescapedFormatLine) return std::nullopt;
            escaped = line == kFormatLine;
            formatSeen = true;
            continue;
        }
        // The writer puts no tab or carriage return inside a field (it
        // escapes them), so a line holding one more is no record it wrote.
        if (line.find('\r') != std::string_view::npos) return std::nullopt;
        std::array<std::string_view, 5> head;
        const size_t count = Fields(line, head);
        const bool isEntry = head[0] == "in" || head[0] == "out";
        const bool isSetting = head[0] == "setting";
        if (count != (isEntry ? 5 : isSetting ? 4 : 2)) return std::nullopt;
        const std::optional<std::string_view> last = field(head[count - 1]);
        if (!last) return std::nullopt;
        if (isSetting) {
            const std::optional<std::string_view> key = field(head[1]), name = field(head[2]);
            if (!key || !name) return std::nullopt;
            record.settings.push_back({std::string(*key), std::string(*name), std::string(*last)});
        } else if (head[0] == "project" && !projectSeen) {
            record.request.project = std::string(*last);
            projectSeen = true;
        } else if (head[0] == "depth" && !depthSeen) {
            std::int64_t depth = 0;
            if (!ReadWholeNumber(head[1], depth) || depth < 0 || depth > 255) return std::nullopt;
            record.request.depth = static_cast<int>(depth);
            depthSeen = true;
        } else if (head[0] == "output") {
            record.request.outputs.emplace_back(*last);
        } else if (head[0] == "input") {
            record.request.inputs.emplace_back(*last);
        } else if (head[0] == "error") {
            record.errors.push_back(*last);
        } else if (head[0] == "warning") {
            record.warnings.push_back(*last);
        } else if (isEntry) {
            const std::array<std::string_view, 5>& fields = head;
            BuildRecordView::Entry entry;
            entry.output = head[0] == "out";
            if (!ParseFileStampKind(fields[1], entry.stamp.kind) ||
                !ReadStampNumber(fields[2], entry.stamp.size) || !ReadStampNumber(fields[3], entry.stamp.modifiedNs) ||
                last->empty())
                return std::nullopt;
            entry.path = *last;
            record.entries.push_back(entry);
        } else {
            return std::nullopt;
        }
    }
    if (!formatSeen || !projectSeen || !depthSeen) return std::nullopt;
    return record;
}

BuildRecord BuildRecordView::ToRecord() const {
    BuildRecord record{request, {}, {errors.begin(), errors.end()}, settings, {warnings.begin(), warnings.end()}};
    record.entries.reserve(entries.size());
    for (const Entry& entry : entries) record.entries.push_back({entry.output, entry.stamp, std::string(entry.path)});
    return record;
}

std::optional<BuildRecord> ParseBuildRecord(const std::string& text) {
    const std::optional<BuildRecordView> view = ParseBuildRecordView(text);
    if (!view) return std::nullopt;
    return view->ToRecord();
}

bool SettingsStillHold(const std::vector<BuildSetting>& settings) {
    try {
        for (const BuildSetting& setting : settings)
            if (TqsRegistryStore::SettingText(RegistryStore().ReadValue(setting.key, setting.name)) != setting.value)
                return false;
    } catch (const Exception&) {
        return false;  // a store that cannot be read: the build says why
    }
    return true;
}

RecordCheck CheckBuildRecord(const BuildRecordView& record, RecordEntries which, std::vector<FileStamp>* stamps,
                             std::vector<std::string>* unitInputsChanged) {
    if (unitInputsChanged) unitInputsChanged->clear();
    const std::vector<BuildRecordView::Entry>& entries = record.entries;
    if (stamps) stamps->assign(entries.size(), FileStamp{});
    // The entries looked at, in the record's order.
    std::vector<size_t> looked;
    looked.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        if (which == RecordEntries::All || entries[i].output == (which == RecordEntries::Outputs)) looked.push_back(i);
    // Each entry is visited by one thread only.
    std::vector<char> changed(entries.size(), 0);
    std::atomic<bool> other{false};
    StampSortedPaths(
        looked.size(), [&](size_t n) { return entries[looked[n]].path; },
        [&](size_t n, const FileStamp& now) {
            const size_t i = looked[n];
            const BuildRecordView::Entry& entry = entries[i];
            if (stamps) (*stamps)[i] = now;
            if (StampStillHolds(entry.stamp, now)) return true;
            const bool directory =
                entry.stamp.kind == FileStampKind::Directory && now.kind == FileStampKind::Directory;
            if (entry.output || (!directory && !IsContentInputName(entry.path))) {
                other = true;
                return false;
            }
            changed[i] = directory ? 'd' : 'f';
            return true;
        });
    if (other) return RecordCheck::Changed;
    // A folder changes with a file saved in it (through a new file, say);
    // one that changed otherwise may hold anything new.
    std::unordered_set<std::string> holdingChanges;
    bool any = false;
    for (size_t i = 0; i < entries.size(); ++i)
        if (changed[i] == 'f') {
            holdingChanges.insert(std::string(RecordedParentView(entries[i].path)));
            any = true;
            if (unitInputsChanged && IsUnitInputName(entries[i].path))
                unitInputsChanged->emplace_back(entries[i].path);
        }
    for (size_t i = 0; i < entries.size(); ++i)
        if (changed[i] == 'd' && !holdingChanges.contains(std::string(entries[i].path))) return RecordCheck::Changed;
    return any ? RecordCheck::OnlyContentChanged : RecordCheck::Holds;
}

}  // namespace vessaro
