#pragma once
// The values both metafile formats share with the drawing interface they
// record: pen and brush styles, mixing modes, text options, the colours of
// the canvas, and the device-independent bitmap of a picture.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/canvas.h"

namespace vessaro {

namespace gdi {
inline constexpr std::uint32_t kPenNull = 5;
inline constexpr std::uint32_t kBrushSolid = 0;
inline constexpr std::uint32_t kBrushNull = 1;
inline constexpr std::uint32_t kBrushHatched = 2;
inline constexpr std::uint32_t kRop2NotXorPen = 10;
inline constexpr std::uint32_t kRop2CopyPen = 13;
inline constexpr std::uint32_t kBackgroundTransparent = 1;
inline constexpr std::uint32_t kBackgroundOpaque = 2;
inline constexpr std::uint32_t kTextOpaque = 0x0002;
inline constexpr std::uint32_t kTextClipped = 0x0004;
inline constexpr std::uint32_t kSourceCopy = 0x00CC0020;
inline constexpr std::int32_t kWeightRegular = 400;
inline constexpr std::int32_t kWeightBold = 700;
}  // namespace gdi

// The pen style number of a canvas pen style.
std::uint32_t GdiPenStyle(TCanvasPenStyle style);
// The brush style (solid, null, hatched) and hatch number of a brush.
std::uint32_t GdiBrushStyle(TCanvasBrushStyle style);
std::uint32_t GdiBrushHatch(TCanvasBrushStyle style);
// The colour as a colour reference: the canvas's colours already are, with
// the high byte cleared.
inline std::uint32_t GdiColor(TCanvasColor color) { return color & 0xFFFFFF; }
std::uint32_t GdiRop2(TCanvasPenMode mode);

// The characters of a canvas text: a valid UTF-8 sequence is one
// character, any other byte a Windows-1252 one (the way the windows read
// the same bytes).
std::u32string CanvasCharacters(std::string_view text);
// A character as UTF-16 code units.
std::u16string Utf16Of(char32_t code);

// A picture as a device-independent bitmap: the 40-byte information header
// and 24-bit rows, bottom row first, each padded to four bytes.
std::string DeviceIndependentBitmap(const TCanvasBitmap& bitmap);
inline constexpr std::uint32_t kBitmapInfoHeaderSize = 40;

}  // namespace vessaro
