// Drawing a component image as a raised palette button.

#include "output/images/palette_button.h"

#include <cstdint>

#include "output/images/bitmap_colors.h"

namespace vessaro {

namespace {

constexpr std::uint32_t kSilver = 0xFFC0C0C0;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kGray = 0xFF808080;

}  // namespace

TqsBitmap MakePaletteButtonBitmap(const TqsBitmap& source) {
    TqsBitmap target;
    target.Width = source.Width + 4;
    target.Height = source.Height + 4;
    target.PixelFormat = BitmapPixelFormat::Bit24;
    target.Pixels.assign(static_cast<std::size_t>(target.Width) * target.Height, kSilver);
    if (source.Width > 0 && source.Height > 0) {
        const std::size_t bottomLeft = static_cast<std::size_t>(source.Height - 1) * source.Width;
        const std::uint32_t transparent = RgbAt(source, bottomLeft);
        for (int y = 0; y < source.Height; ++y)
            for (int x = 0; x < source.Width; ++x) {
                const std::uint32_t rgb = RgbAt(source, static_cast<std::size_t>(y) * source.Width + x);
                if (rgb != transparent) target.At(x + 2, y + 2) = 0xFF000000u | rgb;
            }
    }
    // The frame as lines drawn without their end points: white from the
    // bottom-left corner up and along the top, then gray down the right and
    // back along the bottom.
    const int right = target.Width - 1, bottom = target.Height - 1;
    for (int y = bottom; y >= 1; --y) target.At(0, y) = kWhite;
    for (int x = 0; x < right; ++x) target.At(x, 0) = kWhite;
    for (int y = 0; y < bottom; ++y) target.At(right, y) = kGray;
    for (int x = right; x >= 0; --x) target.At(x, bottom) = kGray;
    return target;
}

}  // namespace vessaro
