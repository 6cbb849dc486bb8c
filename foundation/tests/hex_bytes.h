/*
 * Converts both ways between bytes and spaced hexadecimal text.
 */
#pragma once
// Stored forms written as hexadecimal text in tests: "02 61 62" <-> the bytes.

#include <cstdio>
#include <string>
#include <string_view>

namespace vessaro::test {

inline std::string Bytes(std::string_view hex) {
    std::string result;
    for (size_t i = 0; i < hex.size(); ++i) {
        if (hex[i] == ' ') continue;
        // Reads two digits at once; the extra increment below steps over the second.
        result += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
        ++i;
    }
    return result;
}

inline std::string Hex(std::string_view bytes) {
    std::string result;
    char buffer[4];
    // As unsigned char, 0xFF prints as FF; a negative char would be widened to FFFFFFFF.
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X", c);
        if (!result.empty()) result += ' ';
        result += buffer;
    }
    return result;
}

}  // namespace vessaro::test
