/*
 * Splits a strip of equally wide pictures into separate bitmaps and derives a transparency mask
 * for each. CutBitmapStrip walks the strip from left to right, CutImage copies one piece, and
 * MaskOf compares that piece's colours with its own bottom-left pixel.
 */
#include "framework/images/bitmap_strips.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {

bool UsesPalette(BitmapPixelFormat format) {
    return format == BitmapPixelFormat::Bit1 || format == BitmapPixelFormat::Bit4 || format == BitmapPixelFormat::Bit8;
}

// The pixel's colour as 0x00RRGGBB, whatever the format holds.
std::uint32_t ColourAt(const TqsBitmap& bitmap, int x, int y) {
    // The mask drops the top byte, so pixels that differ only in alpha count as the same colour.
    const std::uint32_t pixel = bitmap.At(x, y);
    if (!UsesPalette(bitmap.PixelFormat)) return pixel & 0xFFFFFFu;
    // An index beyond the palette reads as black instead of running past the end.
    return pixel < bitmap.Palette.size() ? bitmap.Palette[pixel] & 0xFFFFFFu : 0;
}

// The caller must keep left + width within the strip, since At does not check and would read into
// the next row.
TqsBitmap CutImage(const TqsBitmap& strip, int left, int width) {
    TqsBitmap image;
    image.Width = width;
    image.Height = strip.Height;
    image.PixelFormat = strip.PixelFormat;
    image.Palette = strip.Palette;
    image.Pixels.reserve(static_cast<size_t>(width) * strip.Height);
    for (int y = 0; y < strip.Height; ++y)
        for (int x = 0; x < width; ++x) image.Pixels.push_back(strip.At(left + x, y));
    return image;
}

TqsBitmap MaskOf(const TqsBitmap& image) {
    TqsBitmap mask;
    mask.Width = image.Width;
    mask.Height = image.Height;
    mask.PixelFormat = BitmapPixelFormat::Bit1;
    mask.Palette = {0x000000u, 0xFFFFFFu};
    mask.Pixels.assign(image.Pixels.size(), 0);
    // Without this an empty image would be read at row -1 below.
    if (image.Width == 0 || image.Height == 0) return mask;
    // Colours are compared, not indexes, so two palette entries of the same colour are both
    // transparent.
    const std::uint32_t transparent = ColourAt(image, 0, image.Height - 1);
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x)
            if (ColourAt(image, x, y) == transparent) mask.At(x, y) = 1;
    return mask;
}

}  // namespace

std::vector<MaskedImage> CutBitmapStrip(const TqsBitmap& strip, int width) {
    QS_ASSERT(width > 0, "QS_BitmapStrips");
    std::vector<MaskedImage> images;
    // Takes whole pieces only: a strip 40 wide cut at 16 gives images at 0 and 16, and the last 8
    // columns are left out.
    for (int left = 0; left + width <= strip.Width; left += width) {
        MaskedImage cut{CutImage(strip, left, width), {}};
        cut.Mask = MaskOf(cut.Image);
        images.push_back(std::move(cut));
    }
    return images;
}

}  // namespace vessaro
