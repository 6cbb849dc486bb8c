/*
 * Sets, clears and tests one bit of a byte or 16-bit word by mask; the Change pair picks set or
 * clear from a flag.
 */
#pragma once
// Single bits of 8- and 16-bit values. A bit number outside the value's
// width changes nothing and is never set.

#include <cstdint>

namespace vessaro {

inline void SetBit(std::uint8_t& value, int bit) {
    if (bit >= 0 && bit < 8) value = static_cast<std::uint8_t>(value | (1u << bit));
}
inline void ClearBit(std::uint8_t& value, int bit) {
    if (bit >= 0 && bit < 8) value = static_cast<std::uint8_t>(value & ~(1u << bit));
}
inline void ChangeBit(std::uint8_t& value, int bit, bool on) { on ? SetBit(value, bit) : ClearBit(value, bit); }
// The range test runs first, so the shift never sees a negative count. For value 0x0A and bit 3,
// 0x0A >> 3 is 1 and its low bit answers true; bit 8 answers false before any shift.
inline bool IsBitSet(std::uint8_t value, int bit) { return bit >= 0 && bit < 8 && (value >> bit) & 1u; }

inline void SetWordBit(std::uint16_t& value, int bit) {
    if (bit >= 0 && bit < 16) value = static_cast<std::uint16_t>(value | (1u << bit));
}
inline void ClearWordBit(std::uint16_t& value, int bit) {
    if (bit >= 0 && bit < 16) value = static_cast<std::uint16_t>(value & ~(1u << bit));
}
inline void ChangeWordBit(std::uint16_t& value, int bit, bool on) {
    on ? SetWordBit(value, bit) : ClearWordBit(value, bit);
}
inline bool IsWordBitSet(std::uint16_t value, int bit) { return bit >= 0 && bit < 16 && (value >> bit) & 1u; }

}  // namespace vessaro
