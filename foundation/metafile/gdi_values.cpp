// The shared values of the metafile formats and the bitmap both embed.

#include "foundation/metafile/gdi_values.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/utf8_ansi.h"
#include "foundation/metafile/little_endian_bytes.h"

namespace vessaro {

std::uint32_t GdiPenStyle(TCanvasPenStyle style) {
    switch (style) {
        case TCanvasPenStyle::Solid: return 0;
        case TCanvasPenStyle::Dash: return 1;
        case TCanvasPenStyle::Dot: return 2;
        case TCanvasPenStyle::DashDot: return 3;
        case TCanvasPenStyle::DashDotDot: return 4;
        case TCanvasPenStyle::Clear: return gdi::kPenNull;
        case TCanvasPenStyle::InsideFrame: return 6;
    }
    // Reached only by a value outside the enumeration, which is drawn solid.
    return 0;
}

std::uint32_t GdiBrushStyle(TCanvasBrushStyle style) {
    switch (style) {
        case TCanvasBrushStyle::Solid: return gdi::kBrushSolid;
        case TCanvasBrushStyle::Clear: return gdi::kBrushNull;
        // All the hatches share this style and GdiBrushHatch tells them apart. UseBrush also tests
        // for it to make the background transparent.
        default: return gdi::kBrushHatched;
    }
}

std::uint32_t GdiBrushHatch(TCanvasBrushStyle style) {
    switch (style) {
        case TCanvasBrushStyle::Horizontal: return 0;
        case TCanvasBrushStyle::Vertical: return 1;
        case TCanvasBrushStyle::FDiagonal: return 2;
        case TCanvasBrushStyle::BDiagonal: return 3;
        case TCanvasBrushStyle::Cross: return 4;
        case TCanvasBrushStyle::DiagCross: return 5;
        // 0 is also the number of the horizontal hatch, so the result counts only together with a
        // hatched brush style.
        default: return 0;
    }
}

std::uint32_t GdiRop2(TCanvasPenMode mode) {
    // Every mode but NotXor is recorded as a plain copy.
    return mode == TCanvasPenMode::NotXor ? gdi::kRop2NotXorPen : gdi::kRop2CopyPen;
}

// Each step takes either a whole sequence or a single byte, so broken input still ends and loses
// no byte. The bytes C3 A9 give one character, U+00E9, and so does a lone E9.
std::u32string CanvasCharacters(std::string_view text) {
    std::u32string result;
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        if (const std::size_t length = UTF8SequenceAt(text, i, code); length > 0) {
            result += code;
            i += length;
            continue;
        }
        const std::u16string wide = AnsiToWide(text.substr(i, 1));
        result += wide.empty() ? U'?' : static_cast<char32_t>(wide[0]);
        ++i;
    }
    return result;
}

std::u16string Utf16Of(char32_t code) {
    if (code < 0x10000) return std::u16string(1, static_cast<char16_t>(code));
    // U+1F600 leaves 0xF600: its upper bits, 0x3D, give D83D and its lower ten, 0x200, give DE00.
    const char32_t value = code - 0x10000;
    return {static_cast<char16_t>(0xD800 + (value >> 10)), static_cast<char16_t>(0xDC00 + (value & 0x3FF))};
}

// Expects positive sizes and a pixel for every position; StretchDraw checks both first.
std::string DeviceIndependentBitmap(const TCanvasBitmap& bitmap) {
    const auto width = static_cast<std::uint32_t>(bitmap.Width);
    const auto height = static_cast<std::uint32_t>(bitmap.Height);
    // Rounds up to four bytes: 5 pixels are 15 bytes and take 16, while 4 pixels fill 12 exactly.
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    TLittleEndianBytes out;
    out.U32(kBitmapInfoHeaderSize);
    out.I32(bitmap.Width);
    out.I32(bitmap.Height);  // positive: the bottom row comes first
    out.U16(1);              // planes
    out.U16(24);             // bits per pixel
    out.U32(0);              // no compression
    out.U32(rowBytes * height);
    out.I32(3780);  // 96 dots an inch, in dots a metre
    out.I32(3780);
    out.U32(0);
    out.U32(0);
    for (int y = bitmap.Height - 1; y >= 0; --y) {
        for (int x = 0; x < bitmap.Width; ++x) {
            const TCanvasColor color = bitmap.At(x, y);
            // A canvas colour has red in its low byte, while the bitmap stores blue, green, red.
            out.U8(static_cast<std::uint8_t>(color >> 16 & 0xFF));
            out.U8(static_cast<std::uint8_t>(color >> 8 & 0xFF));
            out.U8(static_cast<std::uint8_t>(color & 0xFF));
        }
        for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad) out.U8(0);
    }
    return out.Bytes();
}

}  // namespace vessaro
