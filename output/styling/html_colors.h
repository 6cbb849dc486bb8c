#pragma once
// HTML colour values: "#RRGGBB" (or "$RRGGBB") and the sixteen colour names
// of HTML 4.

#include <cstdint>
#include <string_view>

namespace vessaro {

// False for an empty text, a short or non-hexadecimal value and any other
// name; the components are set only on success.
bool L1HTML_ColorAsSeparateRGB(std::string_view text, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);

}  // namespace vessaro
