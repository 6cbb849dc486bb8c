#pragma once
// What a build remembers of a file or directory to tell later whether it
// changed: its kind (file, directory, missing), size and modification time
// in nanoseconds.

#include <cstdint>
#include <string>
#include <string_view>

namespace vessaro {

enum class FileStampKind { File, Directory, Missing };

struct FileStamp {
    FileStampKind kind = FileStampKind::Missing;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the path as it is now (following links); anything that
// cannot be stat'ed counts as missing.
FileStamp StampOf(const std::string& path);
// The same for a name in the directory open as directoryFd (a path lookup
// of one step); a negative descriptor means the directory is missing.
FileStamp StampAt(int directoryFd, const char* name);

// "file", "directory", "missing"; ParseFileStampKind answers false for any
// other word.
const char* FileStampKindName(FileStampKind kind);
bool ParseFileStampKind(std::string_view word, FileStampKind& kind);

// The path made absolute (against the working directory), with '/'
// separators and no "." or ".." parts; the form the record keeps.
std::string RecordedPath(const std::string& path);

}  // namespace vessaro
