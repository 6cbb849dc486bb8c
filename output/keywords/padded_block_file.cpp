/*
 * Collects records in a memory block and writes it out, padded with zeros, when the next record
 * does not fit. The constructor opens the replacement file, WriteRecord fills and flushes blocks,
 * and Close pads up to the announced size and commits. All three rely on written_ counting whole
 * blocks only, with the current block held apart in block_.
 */
#include "output/keywords/padded_block_file.h"

#include <system_error>

#include "foundation/base/errors.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_io.h"
#include "foundation/logging/trace.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1FileGenerator";

}  // namespace

TL1FileGenerator_PaddedBlocks::TL1FileGenerator_PaddedBlocks(const std::string& fileName, std::int32_t blockSize,
                                                             std::int64_t totalSize, IL1InternalTracepane* tracepane)
    : fileName_(fileName), blockSize_(blockSize), totalSize_(totalSize), tracepane_(tracepane) {
    QS_ASSERT(blockSize > 0 && totalSize > 0 && totalSize % blockSize == 0, kUnit);
    try {
        file_ = std::make_unique<ReplacementFile>(fileName);
    } catch (const std::system_error& e) {
        throw EFileError("Unable to create file: " + fileName + " (" + e.what() + ")");
    }
    block_.reserve(static_cast<std::size_t>(blockSize));
    // An output of the build like any other: recorded, and removed when no
    // longer written.
    NoteBuildFile(BuildFileUse::Written, fileName);
}

TL1FileGenerator_PaddedBlocks::~TL1FileGenerator_PaddedBlocks() = default;

// Writes the current block at its full size and starts an empty one. The padding is 0 when the
// records filled the block exactly.
void TL1FileGenerator_PaddedBlocks::PadRestOfBlock() {
    IL1InternalTracepane& trace = tracepane_ ? *tracepane_ : TracepaneClient();
    trace.WriteLine("PadRestOfBlock");
    const std::size_t padding = static_cast<std::size_t>(blockSize_) - block_.size();
    trace.WriteLine("Num bytes to pad: " + std::to_string(padding));
    block_.append(padding, '\0');
    try {
        file_->Write(block_);
    } catch (const std::system_error& e) {
        throw EFileError("Unable to write file: " + fileName_ + " (" + e.what() + ")");
    }
    written_ += blockSize_;
    block_.clear();
}

void TL1FileGenerator_PaddedBlocks::WriteRecord(std::string_view record) {
    QS_ASSERT(file_, kUnit);
    if (record.size() > static_cast<std::size_t>(blockSize_))
        throw EFileError("A record of " + std::to_string(record.size()) + " bytes does not fit into a block of " +
                         std::to_string(blockSize_) + " bytes in file: " + fileName_);
    // An exactly full block is not written at once, but only when the next record or Close comes.
    if (block_.size() + record.size() > static_cast<std::size_t>(blockSize_)) PadRestOfBlock();
    // Tested after the padding, because written_ may just have grown. The current block must still
    // lie within the total size, otherwise nothing of the record is taken.
    if (written_ + blockSize_ > totalSize_)
        throw EFileError("More records than the size of file " + fileName_ + " allows");
    block_.append(record);
}

void TL1FileGenerator_PaddedBlocks::Close() {
    QS_ASSERT(file_, kUnit);
    // A file without records also sends its first block through the padding, so it is traced like
    // any other.
    if (!block_.empty() || written_ == 0) PadRestOfBlock();
    try {
        const std::string zeros(static_cast<std::size_t>(blockSize_), '\0');
        // Fills the blocks that were announced but not reached by the records.
        for (; written_ < totalSize_; written_ += blockSize_) file_->Write(zeros);
        file_->Commit();
    } catch (const std::system_error& e) {
        throw EFileError("Unable to write file: " + fileName_ + " (" + e.what() + ")");
    }
    // From here on another WriteRecord or Close fails its assertion.
    file_.reset();
}

}  // namespace vessaro
