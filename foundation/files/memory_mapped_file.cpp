/*
 * Offers a file's bytes as a block of memory, using a heap buffer filled by pread instead of a
 * system mapping. The constructor opens the file, settles the size and reads it. A writable file
 * keeps its descriptor until Close writes the buffer back; a read-only one gives it up at once. An
 * fd_ of 0 or more therefore means that a write back is still due.
 */
#include "foundation/files/memory_mapped_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

#include "foundation/files/build_file_log.h"
#include "foundation/files/file_names.h"
#include "foundation/files/regular_file.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

// Reads up to size bytes from the start; what the file no longer holds is
// zero. Only that rest is cleared: filling the whole buffer first would
// touch every byte twice.
bool ReadPrefix(int fd, char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        // pread may return fewer bytes than asked, so the loop goes on from done until the buffer
        // is full or the file ends.
        const ssize_t got = ::pread(fd, data + done, size - done, static_cast<off_t>(done));
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(got);
    }
    // With size 10 and a file of 6 bytes, the last 4 bytes are cleared.
    std::memset(data + done, 0, size - done);
    return true;
}

}  // namespace

TL1MemoryMappedFile::TL1MemoryMappedFile(const std::string& fileName, std::int32_t size, std::int32_t openMode)
    : fileName_(fileName), sizeGiven_(size), openMode_(openMode) {
    const std::string path = NativePath(fileName);
    NoteBuildFile(openMode == kFmCreate || IsWritable() ? BuildFileUse::Written : BuildFileUse::Read, path);
    const int flags = openMode == kFmCreate ? O_RDWR | O_CREAT | O_TRUNC : IsWritable() ? O_RDWR : O_RDONLY;
    const RegularFileOpening opening = OpenRegularFile(path, flags);
    if (!opening) throw EMMFError("Failed to open or create file " + fileName + "\r\n\r\n" + opening.Problem());
    fd_ = opening.fd;

    // The destructor does not run when the constructor throws, so the descriptor is closed here.
    auto fail = [&](const std::string& message) {
        ::close(fd_);
        fd_ = -1;
        throw EMMFError(message);
    };
    const std::string mappingFailed = "Failed to create file mapping, file: " + fileName;

    struct stat status {};
    if (::fstat(fd_, &status) != 0) fail(mappingFailed);
    if (status.st_size > std::numeric_limits<std::int32_t>::max()) fail(mappingFailed);
    fileSize_ = static_cast<std::int32_t>(status.st_size);

    // A size of 0 takes the whole file. An empty file, or one just truncated by kFmCreate, then
    // has nothing to map and fails.
    const std::int32_t mappingSize = sizeGiven_ != 0 ? sizeGiven_ : fileSize_;
    if (mappingSize <= 0) fail(mappingFailed);
    if (!IsWritable() && mappingSize > fileSize_) fail(mappingFailed);
    // Only a writable file can grow to the size asked for. A smaller size leaves the length alone:
    // with 40 given for a file of 100 bytes, Close rewrites the first 40.
    if (IsWritable() && mappingSize > fileSize_ && ::ftruncate(fd_, mappingSize) != 0) fail(mappingFailed);

    dataSize_ = static_cast<size_t>(mappingSize);
    try {
        // One byte more for a terminating zero that scanners may rely on.
        data_ = std::make_unique_for_overwrite<char[]>(dataSize_ + 1);
    } catch (const std::bad_alloc&) {
        fail("Failed to map view of file");
    }
    // Lies outside dataSize_, so Close does not write it to the file.
    data_[dataSize_] = '\0';
    if (!ReadPrefix(fd_, data_.get(), dataSize_)) fail("Failed to map view of file");

    if (!IsWritable()) {
        ::close(fd_);
        fd_ = -1;
    }
}

TL1MemoryMappedFile::~TL1MemoryMappedFile() {
    // An exception must not leave a destructor, so a failed write back is only logged. A caller
    // that has to know about it calls Close first.
    try {
        Close();
    } catch (const Exception& e) {
        Logger().LogBug(e.Message(), "TL1MemoryMappedFile.Destroy");
    }
}

void TL1MemoryMappedFile::Close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    // Cleared before writing, so a second Close, or the destructor after a failed one, does
    // nothing.
    fd_ = -1;
    size_t done = 0;
    int error = 0;
    while (done < dataSize_) {
        const ssize_t written = ::pwrite(fd, data_.get() + done, dataSize_ - done, static_cast<off_t>(done));
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        done += static_cast<size_t>(written);
    }
    // close can report a write error late; it counts only when no earlier error is held.
    if (::close(fd) != 0 && !error) error = errno;
    if (error) throw EMMFError("Failed to write file " + fileName_ + "\r\n\r\n" + std::strerror(error));
}

}  // namespace vessaro
