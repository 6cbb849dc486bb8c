#pragma once
// Globally unique identifiers, used as typed keys for interfaces, services and
// add-in categories.

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/base/errors.h"

namespace vessaro {

struct TGUID {
    std::uint32_t D1 = 0;
    std::uint16_t D2 = 0;
    std::uint16_t D3 = 0;
    std::uint8_t D4[8] = {};

    friend constexpr bool operator==(const TGUID&, const TGUID&) = default;
    friend constexpr auto operator<=>(const TGUID&, const TGUID&) = default;

    // From the braced text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", hex
    // digits in either case. Invalid text raises Exception (at compile time:
    // the constant is rejected).
    static constexpr TGUID Parse(std::string_view text);
};

// A new random (version 4) GUID; returns S_OK.
HRESULT NewGUID(TGUID& guid);
// The 38-character braced form with upper-case hex digits.
std::string GUIDToText(const TGUID& guid);

namespace guid_detail {

[[noreturn]] void ThrowInvalidText(std::string_view text);

constexpr int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace guid_detail

constexpr TGUID TGUID::Parse(std::string_view text) {
    constexpr std::string_view layout = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    if (text.size() != layout.size()) guid_detail::ThrowInvalidText(text);
    std::uint8_t bytes[16] = {};
    int nibbles = 0;
    for (size_t i = 0; i < layout.size(); ++i) {
        if (layout[i] != 'X') {
            if (text[i] != layout[i]) guid_detail::ThrowInvalidText(text);
            continue;
        }
        const int value = guid_detail::HexValue(text[i]);
        if (value < 0) guid_detail::ThrowInvalidText(text);
        bytes[nibbles / 2] = static_cast<std::uint8_t>(bytes[nibbles / 2] * 16 + value);
        ++nibbles;
    }
    TGUID guid;
    guid.D1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
              bytes[3];
    guid.D2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    guid.D3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) guid.D4[i] = bytes[8 + i];
    return guid;
}

}  // namespace vessaro

template <>
struct std::hash<vessaro::TGUID> {
    size_t operator()(const vessaro::TGUID& g) const noexcept {
        std::uint64_t low = 0;
        for (std::uint8_t b : g.D4) low = (low << 8) | b;
        const std::uint64_t high = (std::uint64_t{g.D1} << 32) | (std::uint64_t{g.D2} << 16) | g.D3;
        return std::hash<std::uint64_t>{}(high ^ (low * 0x9E3779B97F4A7C15ull));
    }
};
