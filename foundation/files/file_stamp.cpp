/*
 * Turns what stat tells of a file into a stamp that can be compared with an earlier one;
 * CurrentFileStamp notes the file as read, then leaves the work to CurrentFileStampUnnoted.
 */
#include "foundation/files/file_stamp.h"

#include <sys/stat.h>

#include "foundation/files/build_file_log.h"

namespace vessaro {

TFileStamp CurrentFileStamp(const std::string& fileName) {
    NoteBuildFile(BuildFileUse::Read, fileName);
    return CurrentFileStampUnnoted(fileName);
}

TFileStamp CurrentFileStampUnnoted(const std::string& fileName) {
    struct stat info {};
    // Whatever makes stat fail, not just a missing file, gives the stamp whose exists is false.
    // Links are followed, so the stamp is that of the file a link leads to.
    if (::stat(fileName.c_str(), &info) != 0) return {};
    TFileStamp stamp;
    stamp.exists = true;
    stamp.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    return stamp;
}

}  // namespace vessaro
