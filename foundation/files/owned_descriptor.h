#pragma once
// A file descriptor closed with the object that holds it, for readers that
// open files with the system's calls (OpenRegularFile, openat).

#include <unistd.h>

namespace vessaro {

class OwnedDescriptor {
public:
    explicit OwnedDescriptor(int fd) : fd_(fd) {}
    ~OwnedDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace vessaro
