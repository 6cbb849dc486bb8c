// A markup file's version, from its status.

#include "foundation/markup/markup_file_version.h"

#include <sys/stat.h>

#include "foundation/files/file_names.h"

namespace vessaro {

// Packs device, inode, size and modification time from one stat call into a comparable value; 2 s
// and 5 ns give 2000000005. A failed call yields the default, size -1.
MarkupFileVersion MarkupFileVersionOf(const std::string& fileName) {
    struct stat status {};
    if (::stat(NativePath(fileName).c_str(), &status) != 0) return {};
    return {status.st_dev, status.st_ino, static_cast<std::int64_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

}  // namespace vessaro
