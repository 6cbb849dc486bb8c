/*
 * Takes path names apart and joins them as plain text, with both '\' and '/' read as separators
 * and results returned as new strings. The extracting functions share one search for the last
 * separator, and the joining ones build on AddTrailingBackslash. FileExists and IsDirectory look
 * at the disk, and each notes the path in the build file log before it does.
 * ExpandFileNameRelativeTo asks the system only for the current directory, and only when both of
 * its arguments are relative.
 */
#include "foundation/files/file_names.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "foundation/files/build_file_log.h"

namespace vessaro {

namespace {

using Size = std::string_view::size_type;
constexpr Size npos = std::string_view::npos;

Size LastSeparator(std::string_view text) { return text.find_last_of("\\/"); }

bool EndsWithSeparator(std::string_view text) { return !text.empty() && IsPathSeparator(text.back()); }

}  // namespace

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

std::string NativePath(std::string_view fileName) {
    std::string result(fileName);
    for (char& c : result)
        if (c == '\\') c = '/';
    return result;
}

std::string ExtractFilePath(std::string_view fileName) {
    const Size sep = LastSeparator(fileName);
    return sep == npos ? std::string() : std::string(fileName.substr(0, sep + 1));
}

std::string ExtractFileDir(std::string_view fileName) {
    const Size sep = LastSeparator(fileName);
    if (sep == npos) return {};
    // A separator at the very start is the root and stays: "/a" gives "/", while "/usr/lib" gives
    // "/usr". Without this case "/a" would give an empty directory, which reads as a name with
    // none.
    return std::string(fileName.substr(0, sep == 0 ? 1 : sep));
}

std::string ExtractFileName(std::string_view fileName) {
    const Size sep = LastSeparator(fileName);
    return std::string(sep == npos ? fileName : fileName.substr(sep + 1));
}

std::string ExtractFileExt(std::string_view fileName) {
    // Looks for a dot or a separator, whichever comes last, so a dot in a folder's name is not
    // taken for an extension: "dir.d/file" stops at the '/' and has none. A name that starts with
    // its only dot, like ".profile", is extension throughout.
    const Size found = fileName.find_last_of(".\\/");
    if (found == npos || fileName[found] != '.') return {};
    return std::string(fileName.substr(found));
}

std::string ChangeFileExt(std::string_view fileName, std::string_view extension) {
    const Size found = fileName.find_last_of(".\\/");
    // Without an extension the new one is put at the end: "a.d/b" with ".txt" becomes "a.d/b.txt".
    // Only the last extension is replaced, so "x.tar.gz" with ".zip" becomes "x.tar.zip".
    const Size end = (found == npos || fileName[found] != '.') ? fileName.size() : found;
    return std::string(fileName.substr(0, end)) + std::string(extension);
}

bool FileExists(std::string_view fileName) {
    NoteBuildFile(BuildFileUse::Probed, fileName);
    std::error_code ec;
    // Links are followed: a link to a directory is no file here, and a link that leads nowhere
    // counts as missing.
    const auto status = std::filesystem::status(NativePath(fileName), ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::string ExtractFileNameOnly(std::string_view fileName) { return ChangeFileExt(ExtractFileName(fileName), ""); }

std::string ExtractFileExtWithoutDot(std::string_view fileName) { return ExtractFileExtOnly(fileName); }

std::string ExtractFileExtOnly(std::string_view fileName) {
    const std::string ext = ExtractFileExt(fileName);
    return ext.empty() ? ext : ext.substr(1);
}

std::string ExtractLastDirName(std::string_view path) {
    // One separator at the end is ignored, so "a/b/" and "a/b" both give "b". A single part such
    // as "b/" has no separator left and gives an empty name.
    if (EndsWithSeparator(path)) path.remove_suffix(1);
    const Size sep = LastSeparator(path);
    return sep == npos ? std::string() : std::string(path.substr(sep + 1));
}

bool SplitFileName(std::string_view fileName, std::string& directory, std::string& name, std::string& extension) {
    directory = ExtractFileDir(fileName);
    name = ExtractFileNameOnly(fileName);
    extension = ExtractFileExtWithoutDot(fileName);
    return true;
}

std::string AddTrailingBackslash(std::string_view path) {
    // An empty path gets the separator too and turns into "/", the root. JoinPath therefore
    // answers for an empty directory before it comes here.
    return EndsWithSeparator(path) ? std::string(path) : std::string(path) + '/';
}

std::string RemoveTrailingBackslash(std::string_view path) {
    // Takes off one separator at most: "a//" becomes "a/", and the root "/" becomes empty.
    if (EndsWithSeparator(path)) path.remove_suffix(1);
    return std::string(path);
}

std::string IncludeBackslashAndJoin(std::string_view directory, std::string_view name) {
    return AddTrailingBackslash(directory) + std::string(name);
}

std::string JoinPath(std::string_view directory, std::string_view name) {
    if (name.empty()) return std::string(directory);
    if (directory.empty()) return std::string(name);
    if (IsPathSeparator(name.front())) name.remove_prefix(1);
    return IncludeBackslashAndJoin(directory, name);
}

// Shortens by cutting out the middle: "a/b/c/f.txt" becomes "a/.../c/f.txt" with both flags set,
// "a/.../f.txt" with keepFirst alone and ".../f.txt" with neither. An absolute path has an empty
// first part, so keepFirst makes it start with "/...".
std::string AbbreviatePath(std::string_view path, bool keepFirst, bool keepLastDirectory) {
    const Size firstSep = path.find_first_of("\\/");
    if (firstSep == npos) return std::string(path);
    const Size lastSep = LastSeparator(path);
    std::string result = "...";
    if (keepFirst) result = std::string(path.substr(0, firstSep)) + "/...";
    if (keepLastDirectory) {
        std::string lastDirectory;
        if (lastSep != firstSep) {
            // The first separator lies before the last one here, so lastSep is at least 1 and the
            // search finds a separator.
            const Size before = path.find_last_of("\\/", lastSep - 1);
            lastDirectory = path.substr(before + 1, lastSep - before - 1);
        }
        result += "/" + lastDirectory;
    }
    // With a single separator there is no last directory and the result already ends in '/', as
    // "a/.../" does for "a/f.txt"; a second one would double it.
    if (!EndsWithSeparator(result)) result += '/';
    return result + std::string(path.substr(lastSep + 1));
}

bool IsDirectory(std::string_view path) {
    NoteBuildFile(BuildFileUse::Probed, path);
    std::error_code ec;
    return std::filesystem::is_directory(NativePath(path), ec);
}

bool IsNormalAbsolute(std::string_view path) {
    // The root "/" fails the length test, so it does not count as normal here.
    if (path.size() < 2 || path.front() != '/' || path.back() == '/') return false;
    for (size_t at = 0; at < path.size();) {
        // Each round starts with at on a slash and takes the part up to the next slash or the end.
        // In "/a//b" the round from the second slash gets an empty part and refuses the path.
        const size_t next = std::min(path.find('/', at + 1), path.size());
        const std::string_view part = path.substr(at + 1, next - at - 1);
        if (part.empty() || part == "." || part == "..") return false;
        at = next;
    }
    return true;
}

std::string ExpandFileNameRelativeTo(std::string_view directory, std::string_view fileName) {
    std::string path = NativePath(fileName);
    // An absolute fileName leaves directory unused. A relative one is put behind it, so "../c"
    // seen from "/a/b" starts out as "/a/b/../c" and ends as "/a/c".
    if (path.empty() || path.front() != '/') {
        std::string base = NativePath(directory);
        if (base.empty() || base.front() != '/') {
            std::error_code ec;
            base = JoinPath(std::filesystem::current_path(ec).string(), base);
        }
        path = JoinPath(base, path);
    }
    // Resolve "." and ".." lexically, without asking the file system.
    std::vector<std::string_view> parts;
    // The parts are views into path, so path must not change until the result is built.
    std::string_view rest = path;
    while (!rest.empty()) {
        const Size sep = rest.find('/');
        const std::string_view part = rest.substr(0, sep);
        rest = sep == npos ? std::string_view() : rest.substr(sep + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // A ".." at the root has nothing to take away and is dropped: "/../a" becomes "/a".
            if (!parts.empty()) parts.pop_back();
        } else {
            parts.push_back(part);
        }
    }
    std::string result;
    for (std::string_view part : parts) {
        result += '/';
        result += part;
    }
    // With no parts left the result is the root. Otherwise a separator at the end of fileName is
    // kept, so "c/" seen from "/a" gives "/a/c/"; one at the end of directory is not.
    if (result.empty() || (EndsWithSeparator(fileName) && !parts.empty())) result += '/';
    return result;
}

}  // namespace vessaro
