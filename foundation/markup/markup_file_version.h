#pragma once
// What tells a markup file apart from a later one under the same name: the
// topic structure keeps what it read of a file while the file stands so.

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace vessaro {

struct MarkupFileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t size = -1;  // -1: the file could not be stat'ed
    std::int64_t modifiedNs = 0;
    bool operator==(const MarkupFileVersion&) const = default;
};
MarkupFileVersion MarkupFileVersionOf(const std::string& fileName);

}  // namespace vessaro
