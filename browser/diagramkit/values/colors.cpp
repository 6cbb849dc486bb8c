// The system colours of the standard scheme.

#include "browser/diagramkit/values/colors.h"

#include <array>

namespace vessaro {

TCanvasColor ResolveDCColor(std::int32_t stored) {
    const auto value = static_cast<std::uint32_t>(stored);
    if ((value & 0xFF000000u) == 0) return value;
    if ((value & 0xFF000000u) != 0xFF000000u) return kCanvasWhite;  // clNone, clDefault and the like
    static constexpr std::array<TCanvasColor, 25> kScheme = {
        CanvasRgb(192, 192, 192),  // scroll bar
        CanvasRgb(0, 128, 128),    // background
        CanvasRgb(0, 0, 128),      // active caption
        CanvasRgb(128, 128, 128),  // inactive caption
        CanvasRgb(192, 192, 192),  // menu
        CanvasRgb(255, 255, 255),  // window
        CanvasRgb(0, 0, 0),        // window frame
        CanvasRgb(0, 0, 0),        // menu text
        CanvasRgb(0, 0, 0),        // window text
        CanvasRgb(255, 255, 255),  // caption text
        CanvasRgb(192, 192, 192),  // active border
        CanvasRgb(192, 192, 192),  // inactive border
        CanvasRgb(128, 128, 128),  // application work space
        CanvasRgb(0, 0, 128),      // highlight
        CanvasRgb(255, 255, 255),  // highlight text
        CanvasRgb(192, 192, 192),  // button face
        CanvasRgb(128, 128, 128),  // button shadow
        CanvasRgb(128, 128, 128),  // grey text
        CanvasRgb(0, 0, 0),        // button text
        CanvasRgb(192, 192, 192),  // inactive caption text
        CanvasRgb(255, 255, 255),  // button highlight
        CanvasRgb(0, 0, 0),        // 3-D dark shadow
        CanvasRgb(223, 223, 223),  // 3-D light
        CanvasRgb(0, 0, 0),        // info text
        CanvasRgb(255, 255, 225),  // info background
    };
    const std::uint32_t entry = value & 0xFFu;
    return entry < kScheme.size() ? kScheme[entry] : kCanvasWhite;
}

}  // namespace vessaro
