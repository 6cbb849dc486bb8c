// Little-endian numbers appended to and patched in a byte string.

#include "foundation/metafile/little_endian_bytes.h"

#include <cstring>

namespace vessaro {

// The wider numbers are built from this one, so the byte order is decided here: 0x1234 becomes 34
// 12.
void TLittleEndianBytes::U16(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value & 0xFF));
    U8(static_cast<std::uint8_t>(value >> 8));
}

void TLittleEndianBytes::U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value & 0xFFFF));
    U16(static_cast<std::uint16_t>(value >> 16));
}

void TLittleEndianBytes::F32(float value) {
    std::uint32_t bits = 0;
    // Copies the bit pattern without converting the value: 1.0F is stored as 00 00 80 3F.
    std::memcpy(&bits, &value, sizeof bits);
    U32(bits);
}

void TLittleEndianBytes::PadTo(std::size_t unit) {
    while (bytes_.size() % unit != 0) U8(0);
}

// Overwrites bytes already appended and never grows the string, so both positions must exist.
void TLittleEndianBytes::PatchU16(std::size_t offset, std::uint16_t value) {
    bytes_[offset] = static_cast<char>(value & 0xFF);
    bytes_[offset + 1] = static_cast<char>(value >> 8);
}

void TLittleEndianBytes::PatchU32(std::size_t offset, std::uint32_t value) {
    PatchU16(offset, static_cast<std::uint16_t>(value & 0xFFFF));
    PatchU16(offset + 2, static_cast<std::uint16_t>(value >> 16));
}

std::uint16_t ReadU16(std::string_view bytes, std::size_t offset) {
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended into the upper
    // half. The caller makes sure that the bytes exist.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                      static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

std::uint32_t ReadU32(std::string_view bytes, std::size_t offset) {
    // Widened before the shift, so the upper half is shifted as an unsigned number.
    return static_cast<std::uint32_t>(ReadU16(bytes, offset)) | static_cast<std::uint32_t>(ReadU16(bytes, offset + 2))
                                                                    << 16;
}

}  // namespace vessaro
