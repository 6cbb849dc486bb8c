// The text form of the topic files' structures kept between builds.

#include "output/topicstructure/stored_topic_files.h"

#include "foundation/base/tab_fields.h"

namespace vessaro {

namespace {

// Writes topic file structures to one text and reads them back. The writer puts a file line with
// version and name before each form; the reader scans for those lines and takes what lies between
// them as a form, without looking inside. Parsed forms are views into one shared string that every
// entry keeps alive, so no form is copied. A malformed file line, a duplicate name or a missing
// final line break rejects the whole text.
constexpr std::string_view kFormatLine = "VessaroTopicStructures 1";
constexpr std::string_view kFileTag = "file\t";

// The fields of a file line after its tag.
bool ReadFileLine(std::string_view line, std::string& name, MarkupFileVersion& version) {
    const std::vector<std::string_view> fields = TabFields(line, 5);
    if (fields.size() != 5 || fields[4].empty() || !FitsOneField(fields[4]) ||
        !ReadWholeNumber(fields[0], version.size) || version.size < 0 ||
        !ReadWholeNumber(fields[1], version.modifiedNs) || !ReadWholeNumber(fields[2], version.device) ||
        !ReadWholeNumber(fields[3], version.inode))
        return false;
    // The name is set only on success, but the version may be partly filled when false is
    // returned.
    name = fields[4];
    return true;
}

}  // namespace

std::string StoredTopicFilesText(const std::vector<std::pair<std::string, StoredTopicFile>>& files) {
    // Made at its size: grown line by line it took up to twice that.
    size_t size = kFormatLine.size() + 1;
    // 4 * 21 allows each of the four numbers 20 characters, enough for a signed 64-bit value, and
    // a tab. A name of 10 and a form of 100 characters count 5 + 84 + 10 + 1 + 100 = 200.
    for (const auto& [name, file] : files) size += kFileTag.size() + 4 * 21 + name.size() + 1 + file.form.size();
    std::string out;
    out.reserve(size);
    out += kFormatLine;
    out += '\n';
    for (const auto& [name, file] : files) {
        // ReadFileLine refuses such names, and one refused line would lose the stored structures
        // of all files.
        if (name.empty() || !FitsOneField(name)) continue;
        out += kFileTag;
        out += std::to_string(file.version.size);
        out += '\t';
        out += std::to_string(file.version.modifiedNs);
        out += '\t';
        out += std::to_string(file.version.device);
        out += '\t';
        out += std::to_string(file.version.inode);
        out += '\t';
        out += name;
        out += '\n';
        // Appended as it is, so a non-empty form must end with a line break and hold no line that
        // starts with the file tag; otherwise the reader would split the text in the wrong place.
        out += file.form;
    }
    return out;
}

StoredTopicFile StoredTopicFileOf(const MarkupFileVersion& version, std::string form) {
    auto text = std::make_shared<const std::string>(std::move(form));
    // The view points into the shared string, which stays put when the entry is moved or copied.
    return StoredTopicFile{version, *text, text};
}

std::optional<StoredTopicFiles> ParseStoredTopicFiles(std::string_view text) {
    return ParseStoredTopicFilesKeepingText(std::string(text));
}

std::optional<StoredTopicFiles> ParseStoredTopicFilesKeepingText(std::string kept) {
    const auto source = std::make_shared<const std::string>(std::move(kept));
    std::string_view text = *source;
    // The second substr cannot throw: it runs only when the first comparison has shown that the
    // text is long enough.
    if (text.substr(0, kFormatLine.size()) != kFormatLine || text.substr(kFormatLine.size(), 1) != "\n")
        return std::nullopt;
    text.remove_prefix(kFormatLine.size() + 1);
    StoredTopicFiles files;
    StoredTopicFile* current = nullptr;
    std::size_t formStart = 0;
    std::string_view rest = text;
    auto endForm = [&](std::size_t at) {
        if (current) current->form = text.substr(formStart, at - formStart);
    };
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        const std::size_t at = static_cast<std::size_t>(rest.data() - text.data());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (line.substr(0, kFileTag.size()) != kFileTag) {
            if (!current) return std::nullopt;  // a structure of no file
            continue;
        }
        endForm(at);
        std::string name;
        MarkupFileVersion version;
        if (!ReadFileLine(line.substr(kFileTag.size()), name, version)) return std::nullopt;
        const auto [stored, added] = files.try_emplace(std::move(name), StoredTopicFile{version, {}, source});
        if (!added) return std::nullopt;
        // The pointer survives later insertions, because rehashing an unordered_map does not move
        // its elements.
        current = &stored->second;
        // With a file line of 30 characters at offset 0 the form starts at 31; if the next file
        // line starts at 80, endForm takes 49 characters.
        formStart = at + end + 1;
    }
    // No file line follows the last form, so the end of the text closes it.
    endForm(text.size());
    return files;
}

}  // namespace vessaro
