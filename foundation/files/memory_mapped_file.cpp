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
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

// Reads up to data.size() bytes from the start; what the file no longer
// holds stays zero.
bool ReadPrefix(int fd, std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t got = ::pread(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

TL1MemoryMappedFile::TL1MemoryMappedFile(const std::string& fileName, std::int32_t size, std::int32_t openMode)
    : fileName_(fileName), sizeGiven_(size), openMode_(openMode) {
    const std::string path = NativePath(fileName);
    NoteBuildFile(openMode == kFmCreate || IsWritable() ? BuildFileUse::Written : BuildFileUse::Read, path);
    const int flags = openMode == kFmCreate ? O_RDWR | O_CREAT | O_TRUNC : IsWritable() ? O_RDWR : O_RDONLY;
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd_ < 0)
        throw EMMFError("Failed to open or create file " + fileName + "\r\n\r\n" + std::strerror(errno));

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

    const std::int32_t mappingSize = sizeGiven_ != 0 ? sizeGiven_ : fileSize_;
    if (mappingSize <= 0) fail(mappingFailed);
    if (!IsWritable() && mappingSize > fileSize_) fail(mappingFailed);
    if (IsWritable() && mappingSize > fileSize_ && ::ftruncate(fd_, mappingSize) != 0) fail(mappingFailed);

    try {
        data_.assign(static_cast<size_t>(mappingSize), '\0');
    } catch (const std::bad_alloc&) {
        fail("Failed to map view of file");
    }
    if (!ReadPrefix(fd_, data_)) fail("Failed to map view of file");

    if (!IsWritable()) {
        ::close(fd_);
        fd_ = -1;
    }
}

TL1MemoryMappedFile::~TL1MemoryMappedFile() {
    try {
        Close();
    } catch (const Exception& e) {
        Logger().LogBug(e.Message(), "TL1MemoryMappedFile.Destroy");
    }
}

void TL1MemoryMappedFile::Close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    size_t done = 0;
    int error = 0;
    while (done < data_.size()) {
        const ssize_t written = ::pwrite(fd, data_.data() + done, data_.size() - done, static_cast<off_t>(done));
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        done += static_cast<size_t>(written);
    }
    if (::close(fd) != 0 && !error) error = errno;
    if (error) throw EMMFError("Failed to write file " + fileName_ + "\r\n\r\n" + std::strerror(error));
}

}  // namespace vessaro
