/*
 * Gathers decimal digits in a 64-bit magnitude, then applies the sign and checks the 32-bit range;
 * the throwing form wraps the one that reports failure.
 */
#include "foundation/base/int_conversion.h"

#include <cstdint>
#include <string>

namespace vessaro {

bool TryStrToInt(std::string_view text, int& value) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        // Stopping here keeps long input from overflowing the 64-bit sum; 2147483648 still passes,
        // since with a minus it is the smallest int.
        if (magnitude > std::int64_t{INT32_MAX} + 1) return false;
    }
    const std::int64_t result = negative ? -magnitude : magnitude;
    if (result > INT32_MAX) return false;
    value = static_cast<int>(result);
    return true;
}

int StrToInt(std::string_view text) {
    int value = 0;
    if (!TryStrToInt(text, value)) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

}  // namespace vessaro
