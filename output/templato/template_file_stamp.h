#pragma once
// What tells whether a template file changed since it was read: its
// modification time at the file system's full precision, its size and its
// identity (an editor that saves through a new file gives a new one).

#include <cstdint>
#include <string>

namespace vessaro {

struct TTemplateFileStamp {
    bool exists = false;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t size = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const TTemplateFileStamp&) const = default;
};

// The stamp of the file now; a missing file gives a stamp that does not exist.
TTemplateFileStamp TemplateFileStamp(const std::string& fileName);

}  // namespace vessaro
