#pragma once
// A file seen as one block of memory.
//
// Nothing is really mapped: a mapped file that another process shrinks kills
// the reader with SIGBUS, and a mapped write that meets a full disk does the
// same. So the file's bytes are read into a buffer when it is opened, and in
// the write modes the buffer is written back when the object is closed or
// destroyed. The texts of the errors are those of the mapping steps.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/base/errors.h"
#include "foundation/base/object.h"

namespace vessaro {

class EMMFError : public Exception {
    using Exception::Exception;
};

// File-open modes: the low two bits give the access; kFmCreate makes the
// file anew.
inline constexpr std::int32_t kFmOpenRead = 0x0000;
inline constexpr std::int32_t kFmOpenWrite = 0x0001;
inline constexpr std::int32_t kFmOpenReadWrite = 0x0002;
inline constexpr std::int32_t kFmCreate = 0xFFFF;

class TL1MemoryMappedFile : public TObject {
public:
    // size 0 maps the whole file; a larger size than the file's grows it in
    // the write modes. Raises EMMFError when the file cannot be opened or is
    // no regular file (a FIFO or device is not waited on), when
    // there is nothing to map (an empty file with size 0, or a read-only
    // size beyond the file) and when the memory cannot be had.
    TL1MemoryMappedFile(const std::string& fileName, std::int32_t size, std::int32_t openMode);
    // Writes back as Close does; a failure there is logged, not raised.
    ~TL1MemoryMappedFile() override;

    // Size() bytes followed by a zero byte.
    char* Data() { return data_.get(); }
    const char* Data() const { return data_.get(); }
    // The size given, or the file's size when 0 was given.
    std::int32_t Size() const { return sizeGiven_ != 0 ? sizeGiven_ : fileSize_; }

    const std::string& FileName() const { return fileName_; }
    std::int32_t OpenMode() const { return openMode_; }
    bool IsWritable() const { return openMode_ == kFmCreate || (openMode_ & 3) != kFmOpenRead; }
    // Writes the data back to the file (write modes) and closes it; raises
    // EMMFError naming the file when that fails. Data stays readable.
    void Close();

private:
    std::string fileName_;
    std::int32_t sizeGiven_;
    std::int32_t fileSize_ = 0;
    std::int32_t openMode_;
    int fd_ = -1;
    std::unique_ptr<char[]> data_;
    size_t dataSize_ = 0;
};

}  // namespace vessaro
