/*
 * Reads a keyword file whole and takes it apart block by block. ReadKeywordFile checks the size,
 * then gives each block its own TBlockReader, which hands out bytes and texts and throws
 * EFileError as soon as one would pass the end of that block.
 */
#include "output/keywords/keyword_file_reader.h"

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"

namespace vessaro {

namespace {

constexpr std::size_t kBlock = TqsDelphiHelpKeywords::kBlockSize;

class TBlockReader {
public:
    TBlockReader(const std::string& fileName, const std::string& data, std::size_t blockStart)
        : fileName_(fileName), data_(data), position_(blockStart), end_(blockStart + kBlock) {}

    // A zero byte where a record would start is padding, so a record can only be found if its
    // keyword is not empty. The position is tested first, as a full block has no padding to look
    // at.
    bool AtEnd() const { return position_ >= end_ || data_[position_] == '\0'; }

    std::uint8_t Byte() {
        if (position_ >= end_) Broken();
        return static_cast<std::uint8_t>(data_[position_++]);
    }
    std::string Text() {
        const std::size_t length = Byte();
        // Checked before the position moves, so the error names the offset of the text's first
        // byte, just after its length byte.
        if (position_ + length > end_) Broken();
        std::string text = data_.substr(position_, length);
        position_ += length;
        return text;
    }

private:
    [[noreturn]] void Broken() const {
        throw EFileError("Record runs past its block at offset " + std::to_string(position_) +
                         " in keyword file: " + fileName_);
    }

    // Name and data are held by reference and must outlive the reader.
    const std::string& fileName_;
    const std::string& data_;
    std::size_t position_;
    std::size_t end_;
};

}  // namespace

std::vector<TqsDelphiHelpKeyword> ReadKeywordFile(const std::string& fileName) {
    const std::string data = ReadFileBytes(fileName);
    if (data.empty() || data.size() % kBlock != 0)
        throw EFileError("Not a keyword file of " + std::to_string(kBlock) + "-byte blocks (" +
                         std::to_string(data.size()) + " bytes): " + fileName);
    std::vector<TqsDelphiHelpKeyword> records;
    for (std::size_t block = 0; block < data.size(); block += kBlock) {
        TBlockReader reader(fileName, data, block);
        while (!reader.AtEnd()) {
            TqsDelphiHelpKeyword record;
            record.Keyword = reader.Text();
            record.Kind = reader.Byte();
            record.TopicTitle = reader.Text();
            record.TopicID = reader.Text();
            records.push_back(std::move(record));
        }
    }
    return records;
}

}  // namespace vessaro
