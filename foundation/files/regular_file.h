#pragma once
// Opening a file the program reads without waiting on it: a FIFO's open
// blocks until a writer comes (forever, in a build), a device's may too. So
// files are opened with O_NONBLOCK and kept only when they are regular files.

#include <sys/types.h>

#include <string>

namespace vessaro {

struct RegularFileOpening {
    int fd = -1;      // the open descriptor (blocking again); -1 when refused
    int error = 0;    // errno of a failed open
    mode_t type = 0;  // the S_IFMT bits of a file that is no regular file

    explicit operator bool() const { return fd >= 0; }
    // Why the file was refused, as a sentence for a message: the system's
    // text for a failed open or a directory, else "It is a FIFO, not a
    // regular file." and the like.
    std::string Problem() const;
};

// Opens path (a native name) with flags (O_RDONLY, O_RDWR, O_CREAT...) and
// O_CLOEXEC. Anything but a regular file (a FIFO, device, socket or
// directory) is closed again and refused; the caller owns the descriptor.
RegularFileOpening OpenRegularFile(const std::string& path, int flags, mode_t mode = 0666);

}  // namespace vessaro
