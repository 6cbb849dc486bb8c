// Stamps of files and directories, and the paths the build record keeps.

#include "project/uptodate/file_stamp.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/files/file_names.h"

namespace vessaro {

namespace {

FileStamp StampOfStatus(const struct stat& status) {
    FileStamp stamp;
    stamp.kind = S_ISDIR(status.st_mode) ? FileStampKind::Directory : FileStampKind::File;
    // A directory's size says nothing of its entries; its time does.
    stamp.size = stamp.kind == FileStampKind::File ? static_cast<std::int64_t>(status.st_size) : 0;
    stamp.modifiedNs = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return stamp;
}

// The stamp of a missing name: the entries of its directory that match it
// ignoring case. Only those decide what a look-up finds, so entries of other
// names may come and go (a shared folder changes all the time).
FileStamp MissingStamp(int directoryFd, std::string_view name) {
    FileStamp stamp;
    if (directoryFd < 0) return stamp;
    const int listingFd = ::openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listingFd < 0) return stamp;
    DIR* directory = ::fdopendir(listingFd);
    if (!directory) {
        ::close(listingFd);
        return stamp;
    }
    std::vector<std::string> variants;
    while (const dirent* entry = ::readdir(directory))
        if (SameText(entry->d_name, name)) variants.emplace_back(entry->d_name);
    ::closedir(directory);
    std::sort(variants.begin(), variants.end());
    std::uint64_t hash = variants.empty() ? 0 : 14695981039346656037ull;  // FNV-1a
    for (const std::string& variant : variants)
        for (const char c : variant + '\0') hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    stamp.size = static_cast<std::int64_t>(variants.size());
    stamp.modifiedNs = static_cast<std::int64_t>(hash & 0x7fffffffffffffffull);
    return stamp;
}

}  // namespace

FileStamp StampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) return StampOfStatus(status);
    const size_t slash = path.rfind('/');
    const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string_view name = slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
    const int directoryFd = ::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const FileStamp stamp = MissingStamp(directoryFd, name);
    if (directoryFd >= 0) ::close(directoryFd);
    return stamp;
}

FileStamp StampAt(int directoryFd, const char* name) {
    struct stat status {};
    if (directoryFd >= 0 && ::fstatat(directoryFd, name, &status, 0) == 0) return StampOfStatus(status);
    return MissingStamp(directoryFd, name);
}

FileStamp KindOnly(FileStamp stamp) {
    if (stamp.kind == FileStampKind::Directory) stamp.modifiedNs = 0;
    return stamp;
}

bool IsKindOnly(const FileStamp& stamp) { return stamp.kind == FileStampKind::Directory && stamp.modifiedNs == 0; }

bool StampStillHolds(const FileStamp& recorded, const FileStamp& now) {
    if (IsKindOnly(recorded)) return now.kind == FileStampKind::Directory;
    return recorded == now;
}

const char* FileStampKindName(FileStampKind kind) {
    switch (kind) {
        case FileStampKind::File:
            return "file";
        case FileStampKind::Directory:
            return "directory";
        default:
            return "missing";
    }
}

bool ParseFileStampKind(std::string_view word, FileStampKind& kind) {
    for (FileStampKind known : {FileStampKind::File, FileStampKind::Directory, FileStampKind::Missing})
        if (word == FileStampKindName(known)) {
            kind = known;
            return true;
        }
    return false;
}

namespace {

// An absolute path with nothing to normalise: no empty, "." or ".." part and
// no slash at the end.
bool IsNormalAbsolute(std::string_view path) {
    if (path.size() < 2 || path.front() != '/' || path.back() == '/') return false;
    for (size_t at = 0; at < path.size();) {
        const size_t next = std::min(path.find('/', at + 1), path.size());
        const std::string_view part = path.substr(at + 1, next - at - 1);
        if (part.empty() || part == "." || part == "..") return false;
        at = next;
    }
    return true;
}

}  // namespace

std::string RecordedPath(const std::string& path) {
    std::string native = NativePath(path);
    if (IsNormalAbsolute(native)) return native;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(native, error);
    if (error) return native;
    std::string result = absolute.lexically_normal().string();
    if (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

}  // namespace vessaro
