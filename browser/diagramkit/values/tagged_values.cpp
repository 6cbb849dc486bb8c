// Reading and writing the tagged values.

#include "browser/diagramkit/values/tagged_values.h"

namespace vessaro {

// Decodes and encodes a stream in which a tag byte comes before the body of each integer and
// string, while Booleans and list marks are a tag alone. Reading goes through ReadTag and
// ReadLittleEndian, which share and advance one position; NextTag looks without advancing.
// Failures are thrown as EDCValueError with the byte they concern. The writer appends to its own
// buffer and picks the shortest form the reader accepts.
std::uint8_t TDCValueReader::NextTag() const {
    if (AtEnd()) RaisePastEnd("a value");
    return static_cast<std::uint8_t>(bytes_[position_]);
}

void TDCValueReader::RaiseInvalid(std::size_t at, std::uint8_t tag, const char* expected) const {
    throw EDCValueError("Invalid value at byte " + std::to_string(at) + ": expected " + expected + ", found tag " +
                        std::to_string(tag));
}

void TDCValueReader::RaisePastEnd(const char* what) const {
    throw EDCValueError(std::string("Unexpected end of the data at byte ") + std::to_string(position_) +
                        ": expected " + what);
}

// The position moves on before the caller has judged the tag. That is why callers keep the old
// position in `at` for their messages, and why a refused value leaves the reader past its tag.
std::uint8_t TDCValueReader::ReadTag(const char* expected) {
    if (AtEnd()) RaisePastEnd(expected);
    return static_cast<std::uint8_t>(bytes_[position_++]);
}

std::uint64_t TDCValueReader::ReadLittleEndian(int size) {
    // Checked for the whole body before the first byte is read, so a cut-off value leaves the
    // position where its body starts.
    if (BytesLeft() < static_cast<std::size_t>(size)) RaisePastEnd("the body of a value");
    std::uint64_t value = 0;
    // The lowest byte comes first: 34 12 in hexadecimal gives 0x1234. The inner cast to an
    // unsigned byte keeps a char above 0x7F from spreading its sign into the higher bits.
    for (int i = 0; i < size; ++i)
        value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes_[position_ + i])) << (8 * i);
    position_ += static_cast<std::size_t>(size);
    return value;
}

std::int32_t TDCValueReader::ReadInteger() {
    const std::size_t at = position_;
    const std::uint8_t tag = ReadTag("an integer");
    switch (tag) {
        // The cast to the signed type of the stored width restores the sign: the byte 0xFF becomes
        // -1, not 255.
        case kDCInt8: return static_cast<std::int8_t>(ReadLittleEndian(1));
        case kDCInt16: return static_cast<std::int16_t>(ReadLittleEndian(2));
        case kDCInt32: return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadLittleEndian(4)));
        default: RaiseInvalid(at, tag, "an integer");
    }
}

std::string TDCValueReader::ReadString() {
    const std::size_t at = position_;
    const std::uint8_t tag = ReadTag("a string");
    std::uint64_t length = 0;
    if (tag == kDCString)
        length = ReadLittleEndian(1);
    else if (tag == kDCLongString)
        length = ReadLittleEndian(4);
    else
        RaiseInvalid(at, tag, "a string");
    // A long string can claim up to 4294967295 bytes, so the length is held against the data left
    // before the copy is made.
    if (length > BytesLeft())
        throw EDCValueError("The string at byte " + std::to_string(at) + " is " + std::to_string(length) +
                            " bytes long, but only " + std::to_string(BytesLeft()) + " are left");
    std::string value(bytes_.substr(position_, static_cast<std::size_t>(length)));
    position_ += static_cast<std::size_t>(length);
    return value;
}

// Takes one byte whatever its tag, so a caller that must tell false from another kind of value
// looks at NextTag first.
bool TDCValueReader::ReadBoolean() { return ReadTag("a Boolean") == kDCTrue; }

void TDCValueReader::ReadListBegin() {
    const std::size_t at = position_;
    const std::uint8_t tag = ReadTag("the start of a list");
    if (tag != kDCListStart) RaiseInvalid(at, tag, "the start of a list");
}

void TDCValueReader::ReadListEnd() {
    const std::size_t at = position_;
    const std::uint8_t tag = ReadTag("the end of a list");
    if (tag != kDCListEnd) RaiseInvalid(at, tag, "the end of a list");
}

void TDCValueReader::CheckCount(std::int64_t count, std::int64_t leastBytesEach, const std::string& what) const {
    if (count < 0)
        throw EDCValueError("The " + what + " before byte " + std::to_string(position_) + " is negative (" +
                            std::to_string(count) + ")");
    // Dividing the bytes left avoids the overflow that multiplying a huge count could cause. With
    // 10 bytes left and at least 4 each, 10 / 4 = 2, so a count of 3 is refused. A least size of 0
    // skips this test.
    if (leastBytesEach > 0 && count > static_cast<std::int64_t>(BytesLeft()) / leastBytesEach)
        throw EDCValueError("The " + what + " before byte " + std::to_string(position_) + " is " +
                            std::to_string(count) + ", more than the " + std::to_string(BytesLeft()) +
                            " bytes left can hold");
}

// Keeps only the low `size` bytes, so a negative number goes out in two's complement: -1 in one
// byte is 0xFF, which ReadInteger turns back into -1.
void TDCValueWriter::WriteLittleEndian(std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

void TDCValueWriter::WriteInteger(std::int32_t value) {
    // 127 takes one byte after its tag, 128 takes two and 32768 takes four.
    if (value >= -128 && value <= 127) {
        bytes_.push_back(static_cast<char>(kDCInt8));
        WriteLittleEndian(static_cast<std::uint32_t>(value), 1);
    } else if (value >= -32768 && value <= 32767) {
        bytes_.push_back(static_cast<char>(kDCInt16));
        WriteLittleEndian(static_cast<std::uint32_t>(value), 2);
    } else {
        bytes_.push_back(static_cast<char>(kDCInt32));
        WriteLittleEndian(static_cast<std::uint32_t>(value), 4);
    }
}

void TDCValueWriter::WriteString(std::string_view value) {
    // 255 is the largest length one byte can hold; from 256 on the length takes four bytes under
    // the other tag.
    if (value.size() <= 255) {
        bytes_.push_back(static_cast<char>(kDCString));
        WriteLittleEndian(static_cast<std::uint32_t>(value.size()), 1);
    } else {
        bytes_.push_back(static_cast<char>(kDCLongString));
        WriteLittleEndian(static_cast<std::uint32_t>(value.size()), 4);
    }
    bytes_.append(value);
}

void TDCValueWriter::WriteBoolean(bool value) { bytes_.push_back(static_cast<char>(value ? kDCTrue : kDCFalse)); }

}  // namespace vessaro
