/*
 * Makes random GUIDs and writes them in the braced form that TGUID::Parse reads back; Parse
 * reports malformed text through ThrowInvalidText.
 */
#include "foundation/base/guid.h"

#include <cstdio>
#include <random>

namespace vessaro {

void guid_detail::ThrowInvalidText(std::string_view text) {
    throw Exception("Invalid GUID text: \"" + std::string(text) + "\"");
}

HRESULT NewGUID(TGUID& guid) {
    static thread_local std::random_device device;
    const auto word = [] { return static_cast<std::uint32_t>(device()); };
    const std::uint32_t w[4] = {word(), word(), word(), word()};
    guid.D1 = w[0];
    // One word fills both fields: 0x1234ABCD gives D2 = 0x1234 and D3 = 0x4BCD, its top digit
    // replaced by the version.
    guid.D2 = static_cast<std::uint16_t>(w[1] >> 16);
    guid.D3 = static_cast<std::uint16_t>((w[1] & 0x0FFF) | 0x4000);  // version 4
    for (int i = 0; i < 4; ++i) {
        guid.D4[i] = static_cast<std::uint8_t>(w[2] >> (24 - 8 * i));
        guid.D4[4 + i] = static_cast<std::uint8_t>(w[3] >> (24 - 8 * i));
    }
    // Keeps six random bits and sets the top two to binary 10, so 0xFF becomes 0xBF.
    guid.D4[0] = static_cast<std::uint8_t>((guid.D4[0] & 0x3F) | 0x80);  // RFC 4122 variant
    return S_OK;
}

std::string GUIDToText(const TGUID& g) {
    // Room for 38 characters and the terminator.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.D1, g.D2, g.D3,
                  g.D4[0], g.D4[1], g.D4[2], g.D4[3], g.D4[4], g.D4[5], g.D4[6], g.D4[7]);
    return buffer;
}

}  // namespace vessaro
