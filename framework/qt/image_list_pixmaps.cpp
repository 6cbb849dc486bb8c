// Image-list images as pictures and pictures as bitmaps.

#include "framework/qt/image_list_pixmaps.h"

namespace vessaro {

namespace {

// Converts pixel by pixel between image-list bitmaps and Qt images. PixmapOf turns stored values
// into ARGB through Argb and makes masked pixels transparent; BitmapOf writes a Qt image as 32-bit
// values, row by row from the top.
std::uint32_t Argb(const TqsBitmap& bitmap, int x, int y) {
    const std::uint32_t value = bitmap.At(x, y);
    switch (bitmap.PixelFormat) {
        case BitmapPixelFormat::Bit1:
        case BitmapPixelFormat::Bit4:
        case BitmapPixelFormat::Bit8:
            // A palette entry 0x00102030 becomes 0xFF102030. An index past the palette's end gives
            // opaque black instead of reading beyond it.
            return value < bitmap.Palette.size() ? 0xFF000000u | bitmap.Palette[value] : 0xFF000000u;
        case BitmapPixelFormat::Bit32: return value;
        // Alpha is forced to opaque here, while Bit32 above keeps its own.
        default: return 0xFF000000u | value;
    }
}

}  // namespace

QPixmap PixmapOf(const ImageListControl& images, int index) {
    if (index < 0 || index >= images.Count()) return {};
    const TqsBitmap& bitmap = images.Image(index);
    const TqsBitmap* mask = images.Mask(index);
    QImage image(bitmap.Width, bitmap.Height, QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.Height; ++y) {
        for (int x = 0; x < bitmap.Width; ++x) {
            // A mask smaller than the bitmap leaves the pixels beyond its edges visible.
            const bool clear = mask && x < mask->Width && y < mask->Height && mask->At(x, y) == 1;
            image.setPixel(x, y, clear ? 0u : Argb(bitmap, x, y));
        }
    }
    return QPixmap::fromImage(image);
}

TqsBitmap BitmapOf(const QImage& image) {
    // A null image ends as a bitmap of width and height 0 without pixels.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    TqsBitmap bitmap;
    bitmap.Width = argb.width();
    bitmap.Height = argb.height();
    bitmap.PixelFormat = BitmapPixelFormat::Bit32;
    bitmap.Pixels.reserve(static_cast<size_t>(bitmap.Width) * static_cast<size_t>(bitmap.Height));
    for (int y = 0; y < bitmap.Height; ++y) {
        for (int x = 0; x < bitmap.Width; ++x) bitmap.Pixels.push_back(argb.pixel(x, y));
    }
    return bitmap;
}

}  // namespace vessaro
