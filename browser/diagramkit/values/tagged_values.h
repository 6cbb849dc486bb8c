#pragma once
// The diagram kit's stored values: a stream of tagged values (integers in
// their shortest form, strings, Booleans, list starts and ends), read and
// written byte for byte. The reader checks every length and count against
// the bytes left before it allocates anything.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/base/errors.h"

namespace vessaro {

enum TDCValueTag : std::uint8_t {
    kDCListEnd = 0,
    kDCListStart = 1,
    kDCInt8 = 2,
    kDCInt16 = 3,
    kDCInt32 = 4,
    kDCString = 6,
    kDCFalse = 8,
    kDCTrue = 9,
    kDCLongString = 12,
};

// A value of the wrong kind, or one that runs past the end of the data.
class EDCValueError : public Exception {
    using Exception::Exception;
};

class TDCValueReader {
public:
    // The reader keeps a view of the bytes: they must outlive it.
    explicit TDCValueReader(std::string_view bytes) : bytes_(bytes) {}
    explicit TDCValueReader(std::string&&) = delete;

    std::size_t Position() const { return position_; }
    std::size_t BytesLeft() const { return bytes_.size() - position_; }
    bool AtEnd() const { return position_ >= bytes_.size(); }
    // The next tag without reading it.
    std::uint8_t NextTag() const;
    // True when the next value closes a list (it is not read).
    bool EndOfList() const { return NextTag() == kDCListEnd; }

    std::int32_t ReadInteger();
    std::string ReadString();
    // True only for the true tag; any other tag is read and gives false.
    bool ReadBoolean();
    void ReadListBegin();
    void ReadListEnd();
    // Refuses a stored count of items that each take at least
    // `leastBytesEach` when the data left cannot hold them (or it is
    // negative), naming `what`.
    void CheckCount(std::int64_t count, std::int64_t leastBytesEach, const std::string& what) const;

private:
    std::uint8_t ReadTag(const char* expected);
    std::uint64_t ReadLittleEndian(int size);
    [[noreturn]] void RaiseInvalid(std::size_t at, std::uint8_t tag, const char* expected) const;
    [[noreturn]] void RaisePastEnd(const char* what) const;

    std::string_view bytes_;
    std::size_t position_ = 0;
};

class TDCValueWriter {
public:
    const std::string& Bytes() const { return bytes_; }

    void WriteInteger(std::int32_t value);
    void WriteString(std::string_view value);
    void WriteBoolean(bool value);
    void WriteListBegin() { bytes_.push_back(static_cast<char>(kDCListStart)); }
    void WriteListEnd() { bytes_.push_back(static_cast<char>(kDCListEnd)); }

private:
    void WriteLittleEndian(std::uint32_t value, int size);

    std::string bytes_;
};

}  // namespace vessaro
