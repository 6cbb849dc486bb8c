/*
 * Counts the blocks a sequence of records will need without storing the records. BeginCalculation
 * has to come first, since it sets the block size that AddRecord measures against.
 */
#include "output/keywords/file_size_calculator.h"

#include "foundation/base/errors.h"
#include "foundation/logging/trace.h"

namespace vessaro {

TL1FileSizeCalculator::TL1FileSizeCalculator(IL1InternalTracepane* tracepane) : tracepane_(tracepane) {}

void TL1FileSizeCalculator::BeginCalculation(std::int32_t blockSize) {
    QS_ASSERT(blockSize > 0, "L1FileGenerator");
    (tracepane_ ? *tracepane_ : TracepaneClient()).WriteLine("BeginCalculation");
    blockSize_ = blockSize;
    fullBlocks_ = 0;
    usedInBlock_ = 0;
}

void TL1FileSizeCalculator::AddRecord(std::int32_t length) {
    if (length > blockSize_)
        throw EFileError("A record of " + std::to_string(length) + " bytes does not fit into a block of " +
                         std::to_string(blockSize_) + " bytes");
    // A record that fills the block exactly still belongs to it. With blocks of 8, lengths 5, 3,
    // 4, 5 leave two full blocks and 5 bytes used, so TotalSize gives 24.
    if (usedInBlock_ + length <= blockSize_) {
        usedInBlock_ += length;
    } else {
        ++fullBlocks_;
        usedInBlock_ = length;
    }
}

}  // namespace vessaro
