// Pictures as the image readers of a build read them: PNG, JPEG, GIF and
// BMP bytes decoded into bitmaps; a decoded bitmap must hold one pixel for
// every point of its size.

#include <string>

#include "framework/images/bmp_image.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "output/images/gif_image.h"
#include "output/images/jpeg_image.h"
#include "output/images/picture_check.h"
#include "output/images/png_image.h"

namespace vessaro::fuzz {

namespace {

void CheckDecodedBitmap(const TqsBitmap& bitmap) {
    if (bitmap.Width <= 0 || bitmap.Height <= 0) Finding("a decoded bitmap has no pixels");
    if (bitmap.Pixels.size() != static_cast<std::size_t>(bitmap.Width) * static_cast<std::size_t>(bitmap.Height))
        Finding("a decoded bitmap's pixels do not match its size");
}

}  // namespace

int PngReader(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    Expect([&] { CheckDecodedBitmap(DecodePNG(AsText(data, size), "fuzz.png").Bitmap); });
    return 0;
}

int JpegReader(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    Expect([&] { CheckDecodedBitmap(DecodeJPEG(AsText(data, size), "fuzz.jpg").Bitmap); });
    return 0;
}

int GifReader(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    Expect([&] {
        TqsDecodedImage image;
        if (DecodeGIF(AsText(data, size), "fuzz.gif", image)) CheckDecodedBitmap(image.Bitmap);
    });
    return 0;
}

int BmpReader(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    Expect([&] { CheckDecodedBitmap(DecodeBMP(std::string(AsText(data, size)), "fuzz.bmp")); });
    return 0;
}

// The first byte names the format a copied picture claims; the rest are
// its bytes.
int PictureCheck(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    if (size == 0) return 0;
    static const char* const formats[] = {"PNG", "JPEG", "GIF", "BMP", "WMF"};
    const char* format = formats[data[0] % 5];
    Expect([&] { CheckPictureOfFormat(AsText(data + 1, size - 1), format, "fuzz.picture"); });
    return 0;
}

}  // namespace vessaro::fuzz
