#pragma once
// A FIFO for tests of readers that must refuse one without waiting on it. A
// thread of its own answers every reader that opens the FIFO with a writer
// that closes again at once, so a reader that opens it the blocking way sees
// an empty file and its test fails instead of hanging.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

namespace vessaro::testing_support {

class ScratchFifo {
public:
    explicit ScratchFifo(std::string path) : path_(std::move(path)) {
        if (::mkfifo(path_.c_str(), 0600) != 0) std::abort();
        // Held by the inode, so that the writer is released even when the
        // name was replaced meanwhile.
        inode_ = ::open(path_.c_str(), O_PATH | O_CLOEXEC);
        if (inode_ < 0) std::abort();
        writer_ = std::thread([this] {
            const std::string self = InodePath();
            while (!stop_) {
                const int fd = ::open(self.c_str(), O_WRONLY | O_CLOEXEC);  // waits for a reader
                if (fd >= 0)
                    ::close(fd);
                else if (errno != EINTR)
                    return;
            }
        });
    }
    ~ScratchFifo() {
        stop_ = true;
        // A reader of the test's own releases the writer, and held open keeps
        // its next open from waiting.
        const int reader = ::open(InodePath().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer_.join();
        if (reader >= 0) ::close(reader);
        ::close(inode_);
    }
    ScratchFifo(const ScratchFifo&) = delete;
    ScratchFifo& operator=(const ScratchFifo&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string InodePath() const { return "/proc/self/fd/" + std::to_string(inode_); }

    std::string path_;
    int inode_ = -1;
    std::atomic<bool> stop_{false};
    std::thread writer_;
};

}  // namespace vessaro::testing_support
