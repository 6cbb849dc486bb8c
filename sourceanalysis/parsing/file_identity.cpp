/*
 * Takes each file's device and inode with a single stat, so that comparing two names later needs
 * no further disk access.
 */
#include "sourceanalysis/parsing/file_identity.h"

#include <sys/stat.h>

#include "foundation/files/file_names.h"

namespace vessaro {

std::optional<FileIdentity> IdentityOf(const std::string& fileName) {
    struct stat info {};
    if (::stat(NativePath(fileName).c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino, !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)};
}

bool SameFile(const std::optional<FileIdentity>& a, const std::optional<FileIdentity>& b) {
    // Two names that cannot be looked at never count as the same file.
    return a && b && !a->other && !b->other && a->device == b->device && a->inode == b->inode;
}

}  // namespace vessaro
