/*
 * Replaces a file by writing a temporary sibling and renaming it over the target.
 * WriteFileAtomically settles the mode, creates the sibling, then sets the mode, writes, syncs,
 * closes and renames in that order. The first failure skips the remaining steps except the close,
 * and its errno becomes the EFileError raised after the temporary file is removed.
 */
#include "foundation/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

#include "foundation/errors.h"
#include "foundation/file_names.h"

namespace vessaro {

namespace {

[[noreturn]] void RaiseWriteError(const std::string& fileName, int error) {
    throw EFileError("Couldn't write file " + fileName + ".\r\n\r\n" + std::strerror(error));
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // One call may take only part of the data: if 4 of 10 bytes go out, the next round offers
        // the other 6. An interrupted call is repeated.
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Creates a new temporary file beside target; O_EXCL makes the kernel apply
// the umask to a fresh file, which mkstemp would not.
int CreateTemporaryBeside(const std::string& target, mode_t createMode, std::string& tempName) {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                   std::to_string(random() % 100000);
        const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        // Only a name already in use is worth another try; other errors go to the caller at once
        // through errno.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

void WriteFileAtomically(const std::string& fileName, std::string_view data, std::optional<mode_t> mode) {
    const std::string target = NativePath(fileName);
    if (target.empty()) RaiseWriteError(fileName, ENOENT);

    std::optional<mode_t> finalMode = mode;
    struct stat existing {};
    // The mask keeps the permission, set-id and sticky bits and drops the file type.
    if (!finalMode && ::stat(target.c_str(), &existing) == 0) finalMode = existing.st_mode & 07777;

    std::string tempName;
    const int fd = CreateTemporaryBeside(target, mode ? *mode : 0666, tempName);
    if (fd < 0) RaiseWriteError(fileName, errno);

    int error = 0;
    // The umask has cut down the mode given to open; fchmod isn't subject to it, so the wanted
    // mode arrives exactly.
    if (finalMode && ::fchmod(fd, *finalMode) != 0) error = errno;
    if (!error && !WriteAll(fd, data)) error = errno;
    // Synced before the rename, so the target's name doesn't come to point at data that have not
    // reached the disk.
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(tempName.c_str(), target.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(tempName.c_str());
        RaiseWriteError(fileName, error);
    }
}

}  // namespace vessaro
