// Stamps of files and directories, and the paths the build record keeps.

#include "project/uptodate/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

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

}  // namespace

FileStamp StampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {};
    return StampOfStatus(status);
}

FileStamp StampAt(int directoryFd, const char* name) {
    struct stat status {};
    if (directoryFd < 0 || ::fstatat(directoryFd, name, &status, 0) != 0) return {};
    return StampOfStatus(status);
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
