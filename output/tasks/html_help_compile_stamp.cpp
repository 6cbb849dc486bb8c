// The stamp of the last HTML Help compile: its input's digest and the help
// file's.

#include "output/tasks/html_help_compile_stamp.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/digest128.h"
#include "foundation/base/errors.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_io.h"
#include "output/htmlconvert/html_tag_reader.h"

namespace vessaro {

namespace {

namespace fs = std::filesystem;

constexpr const char* kInputKey = "input ";
constexpr const char* kHelpFileKey = "help ";

// The compile's own files (the stamp, the input directory's) are read as
// what they are to the build's record: a cache, neither input nor output.
std::string ReadCached(const std::string& path) {
    NoteBuildFile(BuildFileUse::Cache, path);
    return ReadFileBytes(path);
}

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Pages the compiler scans for the files they refer to.
bool IsScannedPage(const std::string& name) {
    const std::string extension = LowerCase(fs::path(name).extension().string());
    return extension == ".htm" || extension == ".html" || extension == ".hhc" || extension == ".hhk";
}

// The values of the src and href attributes of a page that name a local
// file: quoted or not, without fragment or query; no scheme, not from the root.
std::vector<std::string> ReferencesOf(const std::string& page) {
    const std::string lower = LowerCase(page);
    std::vector<std::string> references;
    for (const std::string key : {"src", "href"}) {
        for (std::size_t at = lower.find(key); at != std::string::npos; at = lower.find(key, at + 1)) {
            if (at > 0 && (std::isalnum(static_cast<unsigned char>(lower[at - 1])) || lower[at - 1] == '-')) continue;
            std::size_t value = lower.find_first_not_of(" \t\r\n", at + key.size());
            if (value == std::string::npos || lower[value] != '=') continue;
            value = lower.find_first_not_of(" \t\r\n", value + 1);
            if (value == std::string::npos) break;
            std::size_t end;
            if (page[value] == '"' || page[value] == '\'') {
                end = page.find(page[value], value + 1);
                ++value;
            } else {
                end = page.find_first_of(" \t\r\n>", value);
            }
            if (end == std::string::npos) end = page.size();
            // As the compiler reads it: "a&amp;b.png" names a&b.png.
            std::string reference = ExpandHTMLReferences(page.substr(value, end - value));
            reference = reference.substr(0, reference.find_first_of("#?"));
            const std::size_t colon = reference.find(':');
            if (reference.empty() || reference[0] == '/' ||
                (colon != std::string::npos && reference.find('/') > colon))
                continue;
            references.push_back(reference);
        }
    }
    return references;
}

std::string FileDigest(const std::string& file) {
    Digest128 digest;
    digest.Add(ReadFileBytes(file));
    return digest.Text();
}

// The stamp's value of key, empty without one.
std::string ValueOf(const std::string& stamp, const std::string& key) {
    std::size_t at = 0;
    while (at < stamp.size()) {
        const std::size_t end = std::min(stamp.find('\n', at), stamp.size());
        if (stamp.compare(at, key.size(), key) == 0) return stamp.substr(at + key.size(), end - at - key.size());
        at = end + 1;
    }
    return {};
}

}  // namespace

std::string CompilerInputDigest(const std::string& program, const std::string& directory,
                                const std::vector<std::string>& named) {
    // By name: each file's full path (the named ones may lie outside the input directory).
    std::map<std::string, std::string> files;
    std::vector<std::string> pages;
    const auto add = [&](const std::string& name, const std::string& full) {
        if (!files.emplace(name, full).second) return;
        if (IsScannedPage(name)) pages.push_back(name);
    };
    for (const std::string& name : named) {
        const fs::path path(name);
        add(path.lexically_normal().generic_string(), path.is_absolute() ? name : (fs::path(directory) / path).string());
    }
    Digest128 digest;
    digest.Add(program);
    try {
        // Pages found by a page are scanned in turn.
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const std::string full = files[pages[p]];
            if (!IsRegularFile(full)) continue;
            const std::string text = ReadCached(full);
            const fs::path folder = fs::path(pages[p]).parent_path();
            for (const std::string& reference : ReferencesOf(text)) {
                const fs::path target = (folder / reference).lexically_normal();
                const std::string name = target.generic_string();
                if (name.empty() || target.is_absolute() || *target.begin() == "..") continue;
                const std::string path = (fs::path(directory) / target).string();
                if (IsRegularFile(path)) add(name, path);
            }
        }
        for (const auto& [name, full] : files) {
            digest.Add(name);
            if (IsRegularFile(full))
                digest.Add(ReadCached(full));
            else
                digest.Add(std::int64_t{-1});
        }
    } catch (const Exception&) {
        return {};
    }
    return digest.Text();
}

bool CompileStands(const std::string& stampFile, const std::string& inputDigest, const std::string& helpFile) {
    if (inputDigest.empty()) return false;
    try {
        const std::string stamp = ReadCached(stampFile);
        return ValueOf(stamp, kInputKey) == inputDigest && ValueOf(stamp, kHelpFileKey) == FileDigest(helpFile);
    } catch (const Exception&) {
        // No stamp or no help file: compiled again.
        return false;
    }
}

void WriteCompileStamp(const std::string& stampFile, const std::string& inputDigest, const std::string& helpFile) {
    if (inputDigest.empty()) return;
    std::error_code ignored;
    fs::create_directories(fs::path(stampFile).parent_path(), ignored);
    WriteGeneratedFile(stampFile,
                       std::string(kInputKey) + inputDigest + "\n" + kHelpFileKey + FileDigest(helpFile) + "\n");
}

void RemoveCompileStamp(const std::string& stampFile) {
    std::error_code ignored;
    fs::remove(stampFile, ignored);
}

}  // namespace vessaro
