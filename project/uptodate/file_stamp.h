#pragma once
// What a build remembers of a file or directory to tell later whether it
// changed: its kind (file, directory, missing), size and modification time
// in nanoseconds.

#include <cstdint>
#include <string>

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

// "file", "directory", "missing"; ParseFileStampKind answers false for any
// other word.
const char* FileStampKindName(FileStampKind kind);
bool ParseFileStampKind(const std::string& word, FileStampKind& kind);

// The path made absolute (against the working directory), with '/'
// separators and no "." or ".." parts; the form the record keeps.
std::string RecordedPath(const std::string& path);

}  // namespace vessaro
