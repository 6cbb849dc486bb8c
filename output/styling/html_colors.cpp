/*
 * Splits a colour text into red, green and blue bytes, reading hexadecimal digits after a marker
 * character and searching a table of names otherwise.
 */
#include "output/styling/html_colors.h"

#include "foundation/base/ansi_text.h"

namespace vessaro {

namespace {

struct TNamedColor {
    const char* name;
    std::uint32_t rgb;
};

constexpr TNamedColor kHtmlColors[] = {
    {"Black", 0x000000},  {"Silver", 0xC0C0C0}, {"Gray", 0x808080},  {"White", 0xFFFFFF},
    {"Maroon", 0x800000}, {"Red", 0xFF0000},    {"Purple", 0x800080}, {"Fuchsia", 0xFF00FF},
    {"Green", 0x008000},  {"Lime", 0x00FF00},   {"Olive", 0x808000},  {"Yellow", 0xFFFF00},
    {"Navy", 0x000080},   {"Blue", 0x0000FF},   {"Teal", 0x008080},   {"Aqua", 0x00FFFF},
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The caller makes sure that at + 1 lies inside the text. "C0" gives 12 * 16 + 0 = 192; a bad
// digit leaves value untouched.
bool ReadPair(std::string_view text, std::size_t at, std::uint8_t& value) {
    const int high = HexValue(text[at]);
    const int low = HexValue(text[at + 1]);
    if (high < 0 || low < 0) return false;
    value = static_cast<std::uint8_t>(high * 16 + low);
    return true;
}

}  // namespace

bool L1HTML_ColorAsSeparateRGB(std::string_view text, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) {
    if (text.empty()) return false;
    if (text[0] == '#' || text[0] == '$') {
        std::uint8_t r = 0, g = 0, b = 0;
        // The length test comes first, so the pairs at 1, 3 and 5 stay inside the text. Characters
        // after the seventh are ignored. Reading into locals keeps the caller's values unchanged
        // when a later pair is bad.
        if (text.size() < 7 || !ReadPair(text, 1, r) || !ReadPair(text, 3, g) || !ReadPair(text, 5, b)) return false;
        red = r;
        green = g;
        blue = b;
        return true;
    }
    for (const TNamedColor& color : kHtmlColors) {
        if (!SameText(text, color.name)) continue;
        // Each cast keeps the low eight bits: Olive, 0x808000, gives 128, 128 and 0.
        red = static_cast<std::uint8_t>(color.rgb >> 16);
        green = static_cast<std::uint8_t>(color.rgb >> 8);
        blue = static_cast<std::uint8_t>(color.rgb);
        return true;
    }
    return false;
}

}  // namespace vessaro
