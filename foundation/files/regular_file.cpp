// Opening regular files without blocking on FIFOs and devices.

#include "foundation/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vessaro {

namespace {

const char* KindOf(mode_t type) {
    switch (type) {
        case S_IFIFO: return "a FIFO";
        case S_IFCHR: return "a character device";
        case S_IFBLK: return "a block device";
        case S_IFSOCK: return "a socket";
        default: return nullptr;
    }
}

}  // namespace

std::string RegularFileOpening::Problem() const {
    if (type == S_IFDIR) return std::strerror(EISDIR);
    if (const char* kind = KindOf(type)) return std::string("It is ") + kind + ", not a regular file.";
    if (type != 0) return "It is not a regular file.";
    return std::strerror(error);
}

RegularFileOpening OpenRegularFile(const std::string& path, int flags, mode_t mode) {
    RegularFileOpening opening;
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    struct stat status {};
    if (fd < 0) {
        opening.error = errno;
        // A FIFO opened for writing alone without a reader answers ENXIO.
        if (opening.error == ENXIO && ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
            opening.type = status.st_mode & S_IFMT;
        return opening;
    }
    if (::fstat(fd, &status) != 0) opening.error = errno;
    else if (!S_ISREG(status.st_mode)) opening.type = status.st_mode & S_IFMT;
    if (opening.error != 0 || opening.type != 0) {
        ::close(fd);
        return opening;
    }
    // Reads of a regular file never wait anyway; the flag goes so that the
    // descriptor behaves as an ordinary one for whoever takes it.
    const int statusFlags = ::fcntl(fd, F_GETFL);
    if (statusFlags >= 0) ::fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK);
    opening.fd = fd;
    return opening;
}

}  // namespace vessaro
