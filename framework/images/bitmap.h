#pragma once
// An in-memory bitmap: what image readers fill and writers save, and what
// image-list controls hold.

#include <cstdint>
#include <vector>

namespace vessaro {

enum class BitmapPixelFormat { Device, Bit1, Bit4, Bit8, Bit15, Bit16, Bit24, Bit32, Custom };

struct TqsBitmap {
    int Width = 0;
    int Height = 0;
    BitmapPixelFormat PixelFormat = BitmapPixelFormat::Bit24;
    // 0x00RRGGBB entries; used by the 1-, 4- and 8-bit formats.
    std::vector<std::uint32_t> Palette;
    // Row by row from the top: palette indexes in the palette formats, else
    // 0xAARRGGBB.
    std::vector<std::uint32_t> Pixels;

    bool Monochrome() const { return PixelFormat == BitmapPixelFormat::Bit1; }
    std::uint32_t& At(int x, int y) { return Pixels[static_cast<size_t>(y) * Width + x]; }
    std::uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

}  // namespace vessaro
