#pragma once
// The size of a file of padded blocks, worked out before it is written:
// records are placed as the padded-block generator places them, no record
// crossing a block boundary.

#include <cstdint>

namespace vessaro {

class IL1InternalTracepane;

class TL1FileSizeCalculator {
public:
    // Trace lines go to the tracepane given, else to the program's.
    explicit TL1FileSizeCalculator(IL1InternalTracepane* tracepane = nullptr);

    // Clears the counts.
    void BeginCalculation(std::int32_t blockSize);
    // A record longer than a block raises EFileError.
    void AddRecord(std::int32_t length);
    // Whole blocks, at least one.
    std::int64_t TotalSize() const { return (static_cast<std::int64_t>(fullBlocks_) + 1) * blockSize_; }

private:
    std::int32_t blockSize_ = 0;
    std::int32_t fullBlocks_ = 0;
    std::int32_t usedInBlock_ = 0;
    IL1InternalTracepane* tracepane_;
};

}  // namespace vessaro
