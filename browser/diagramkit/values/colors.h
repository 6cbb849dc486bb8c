#pragma once
// The kit's stored colours: 32-bit values with red in the low byte. A set
// high byte names a system colour (its low byte the entry), which the
// standard Windows scheme gives here; clNone and clDefault draw white.

#include <cstdint>

#include "foundation/base/canvas.h"

namespace vessaro {

enum TDCSystemColor : std::uint8_t {
    kDCScrollBar = 0,
    kDCBackground = 1,
    kDCActiveCaption = 2,
    kDCInactiveCaption = 3,
    kDCMenu = 4,
    kDCWindow = 5,
    kDCWindowFrame = 6,
    kDCMenuText = 7,
    kDCWindowText = 8,
    kDCCaptionText = 9,
    kDCActiveBorder = 10,
    kDCInactiveBorder = 11,
    kDCAppWorkSpace = 12,
    kDCHighlight = 13,
    kDCHighlightText = 14,
    kDCButtonFace = 15,
    kDCButtonShadow = 16,
    kDCGrayText = 17,
    kDCButtonText = 18,
    kDCInactiveCaptionText = 19,
    kDCButtonHighlight = 20,
    kDC3DDarkShadow = 21,
    kDC3DLight = 22,
    kDCInfoText = 23,
    kDCInfoBackground = 24,
};

// The stored value of a system colour.
constexpr std::int32_t DCSystemColor(TDCSystemColor entry) {
    return static_cast<std::int32_t>(0xFF000000u | entry);
}

// The colour to draw a stored value with.
TCanvasColor ResolveDCColor(std::int32_t stored);

}  // namespace vessaro
