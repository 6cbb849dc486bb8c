#pragma once
// What tells whether a file changed since it was read: its modification time
// at the file system's full precision, its size and its identity (a writer
// that saves through a new file and renames it gives a new one). A change
// within the same second as the reading still shows.

#include <cstdint>
#include <string>

namespace vessaro {

struct TFileStamp {
    bool exists = false;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t size = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const TFileStamp&) const = default;
};

// The stamp of the file now; a missing file gives a stamp that does not exist.
TFileStamp CurrentFileStamp(const std::string& fileName);
// The same, not told to the build file log (an output looked at again).
TFileStamp CurrentFileStampUnnoted(const std::string& fileName);

}  // namespace vessaro
