#include "foundation/files/file_lookup.h"

#include <filesystem>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_names.h"

namespace vessaro {

namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path.empty() ? "." : path, ec)) && !ec;
}

// The entry of directory named like name ignoring case, empty when none.
std::string MatchInDirectory(const std::string& directory, const std::string& name) {
    std::string best;
    NoteBuildFile(BuildFileUse::Listed, directory.empty() ? std::string(".") : directory);
    std::error_code ec;
    for (fs::directory_iterator it(directory.empty() ? "." : directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (SameText(entry, name) && (best.empty() || entry < best)) best = entry;
    }
    return best;
}

}  // namespace

std::string FindPathIgnoringCase(std::string_view path) {
    const std::string native = NativePath(path);
    if (native.empty()) return {};
    NoteBuildFile(BuildFileUse::Probed, native);
    if (Exists(native)) return native;

    std::string result = native.front() == '/' ? "/" : "";
    size_t position = 0;
    while (position < native.size()) {
        size_t separator = native.find('/', position);
        if (separator == std::string::npos) separator = native.size();
        const std::string part = native.substr(position, separator - position);
        position = separator + 1;
        if (part.empty()) continue;
        std::string candidate = result + part;
        if (!Exists(candidate)) {
            if (part == "." || part == "..") return {};
            const std::string match = MatchInDirectory(result, part);
            if (match.empty()) return {};
            candidate = result + match;
        }
        result = candidate;
        if (position <= native.size()) result += '/';
    }
    if (!native.empty() && native.back() != '/' && !result.empty() && result.back() == '/') result.pop_back();
    return result;
}

std::string FindFileIgnoringCase(std::string_view fileName) {
    std::string found = FindPathIgnoringCase(fileName);
    return !found.empty() && FileExists(found) ? found : std::string();
}

}  // namespace vessaro
