// Resolving paths through symbolic links and checking that they stay inside
// a folder.
#include "foundation/files/path_containment.h"

#include <sys/stat.h>

#include <filesystem>

#include "foundation/files/file_names.h"

namespace vessaro {

namespace fs = std::filesystem;

namespace {

std::string Resolve(std::string_view path, int linksLeft) {
    const fs::path lexical(ExpandFileNameRelativeTo("", path));
    // Find the longest leading part that exists, resolve its links, then
    // join the rest; a ".." left in the rest was removed lexically above.
    fs::path existing = lexical;
    fs::path rest;
    std::error_code ec;
    while (!existing.empty() && existing != existing.root_path() && !fs::exists(fs::symlink_status(existing, ec))) {
        rest = rest.empty() ? existing.filename() : existing.filename() / rest;
        existing = existing.parent_path();
    }
    fs::path resolved = fs::canonical(existing, ec);
    if (ec) {
        // A dangling link: writing through it would create its target, so
        // the target is where the path leads.
        const fs::path target = fs::read_symlink(existing, ec);
        if (ec || linksLeft == 0) return lexical.string();
        const fs::path next = target.is_absolute() ? target : existing.parent_path() / target;
        return Resolve((rest.empty() ? next : next / rest).string(), linksLeft - 1);
    }
    if (!rest.empty()) resolved /= rest;
    return resolved.lexically_normal().string();
}

}  // namespace

std::string ResolvedPath(std::string_view path) { return Resolve(path, 40); }

bool PathLiesInside(std::string_view path, std::string_view folder) {
    std::string resolvedFolder = ResolvedPath(folder);
    const std::string resolvedPath = ResolvedPath(path);
    if (resolvedPath == resolvedFolder) return true;
    if (resolvedFolder.empty() || resolvedFolder.back() != '/') resolvedFolder += '/';
    return resolvedPath.compare(0, resolvedFolder.size(), resolvedFolder) == 0;
}

bool IsSymbolicLink(std::string_view path) {
    struct stat info;
    const std::string native = NativePath(path);
    return ::lstat(native.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace vessaro
