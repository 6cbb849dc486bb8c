#pragma once
// A growing byte string that numbers are appended to in little-endian
// order, as both metafile formats store them; a number can be written over
// at a known offset once it is known.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vessaro {

class TLittleEndianBytes {
public:
    void U8(std::uint8_t value) { bytes_ += static_cast<char>(value); }
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void I16(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void F32(float value);
    void Raw(std::string_view bytes) { bytes_ += bytes; }
    // Zero bytes until the size is a multiple of `unit`.
    void PadTo(std::size_t unit);
    void PatchU32(std::size_t offset, std::uint32_t value);
    void PatchU16(std::size_t offset, std::uint16_t value);

    std::size_t Size() const { return bytes_.size(); }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// The number of the given size little-endian at the offset.
std::uint16_t ReadU16(std::string_view bytes, std::size_t offset);
std::uint32_t ReadU32(std::string_view bytes, std::size_t offset);

}  // namespace vessaro
