// Pixel colours, true-colour copies and the image size limit.

#include "output/images/bitmap_colors.h"

#include "foundation/base/errors.h"

namespace vessaro {

// Rejects unusable picture sizes and reads pixels of indexed and direct formats alike as plain
// RGB. RgbAt does the palette lookup, ToTrueColor applies it to a whole bitmap, and GrayOf takes
// such a colour value.
void CheckImageSize(std::int64_t width, std::int64_t height, const std::string& fileName) {
    if (width <= 0 || height <= 0)
        throw EFileError("Image has no pixels (" + std::to_string(width) + "x" + std::to_string(height) +
                         "): " + fileName);
    // Each side is tested before the product, so the multiplication sees at most 2^25 * 2^25 =
    // 2^50 and cannot overflow 64 bits.
    if (width > kMaxImagePixels || height > kMaxImagePixels || width * height > kMaxImagePixels)
        throw EFileError("Image is too large (" + std::to_string(width) + "x" + std::to_string(height) +
                         " pixels, at most " + std::to_string(kMaxImagePixels) + " allowed): " + fileName);
}

std::uint32_t RgbAt(const TqsBitmap& bitmap, std::size_t index) {
    const std::uint32_t value = bitmap.Pixels[index];
    switch (bitmap.PixelFormat) {
        case BitmapPixelFormat::Bit1:
        case BitmapPixelFormat::Bit4:
        case BitmapPixelFormat::Bit8:
            return value < bitmap.Palette.size() ? bitmap.Palette[value] & 0xFFFFFF : 0;
        default:
            return value & 0xFFFFFF;
    }
}

TqsBitmap ToTrueColor(const TqsBitmap& bitmap) {
    TqsBitmap copy;
    copy.Width = bitmap.Width;
    copy.Height = bitmap.Height;
    copy.PixelFormat = BitmapPixelFormat::Bit24;
    copy.Pixels.resize(bitmap.Pixels.size());
    for (std::size_t i = 0; i < bitmap.Pixels.size(); ++i) copy.Pixels[i] = 0xFF000000u | RgbAt(bitmap, i);
    return copy;
}

int GrayOf(std::uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    // The weights add up to 1000 and the 500 rounds to nearest: pure red gives (76245 + 500) /
    // 1000 = 76, white exactly 255.
    return (r * 299 + g * 587 + b * 114 + 500) / 1000;
}

}  // namespace vessaro
