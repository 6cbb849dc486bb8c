#pragma once
// A file of fixed-size blocks in which no record crosses a block boundary:
// a record that does not fit into the rest of a block starts the next one,
// and the rest is filled with zero bytes. The file is written to a
// temporary file beside the target and replaces it on Close.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vessaro {

class IL1InternalTracepane;
class ReplacementFile;

class TL1FileGenerator_PaddedBlocks {
public:
    // The total size must be a whole number of blocks (assertion).
    TL1FileGenerator_PaddedBlocks(const std::string& fileName, std::int32_t blockSize, std::int64_t totalSize,
                                  IL1InternalTracepane* tracepane = nullptr);
    // Without Close the target stays as it was.
    ~TL1FileGenerator_PaddedBlocks();

    // Raises EFileError when the record is longer than a block or would
    // pass the total size.
    void WriteRecord(std::string_view record);
    // Pads the last block and all blocks up to the total size, then
    // replaces the target. Failures raise EFileError naming the file.
    void Close();

    std::int64_t Position() const { return written_ + static_cast<std::int64_t>(block_.size()); }

private:
    void PadRestOfBlock();

    std::string fileName_;
    std::int32_t blockSize_;
    std::int64_t totalSize_;
    std::int64_t written_ = 0;  // bytes of the blocks written out
    std::string block_;         // the current block
    std::unique_ptr<ReplacementFile> file_;
    IL1InternalTracepane* tracepane_;
};

}  // namespace vessaro
