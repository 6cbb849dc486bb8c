#pragma once
// A lock on a file, held with flock while the object lives. The system lets
// go of it when the holder's descriptor closes, however the process ends,
// so a killed program never leaves a lock behind; the file itself stays and
// means nothing on its own.

#include <memory>
#include <string>
#include <utility>

namespace vessaro {

struct FileLockAttempt;

class FileLock {
public:
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    const std::string& FileName() const { return fileName_; }

private:
    friend FileLockAttempt TryLockFile(const std::string& fileName);
    FileLock(std::string fileName, int fd) : fileName_(std::move(fileName)), fd_(fd) {}

    std::string fileName_;
    int fd_;
};

// What trying a lock gave: the lock, or busy (another descriptor holds
// it), or the reason the file could not be opened or locked.
struct FileLockAttempt {
    std::unique_ptr<FileLock> lock;
    bool busy = false;
    std::string failure;
};

// Takes the lock of the file without waiting, making the file (empty, for
// the user only) when it is missing; an existing file the user may not
// write is locked all the same. A symbolic link in the file's place is not
// followed: it fails the attempt.
FileLockAttempt TryLockFile(const std::string& fileName);

}  // namespace vessaro
