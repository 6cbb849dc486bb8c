// Locks held with flock on a descriptor of their own.

#include "foundation/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vessaro {

FileLock::~FileLock() { ::close(fd_); }

FileLockAttempt TryLockFile(const std::string& fileName) {
    FileLockAttempt attempt;
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(fileName.c_str(), O_RDWR | O_CREAT | flags, 0600);
    // A lock needs no write access: an existing file the user may only read
    // locks as well.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(fileName.c_str(), O_RDONLY | flags);
    if (fd < 0) {
        attempt.failure = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return attempt;
    }
    int result = 0;
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        if (errno == EWOULDBLOCK)
            attempt.busy = true;
        else
            attempt.failure = std::strerror(errno);
        ::close(fd);
        return attempt;
    }
    attempt.lock.reset(new FileLock(fileName, fd));
    return attempt;
}

}  // namespace vessaro
