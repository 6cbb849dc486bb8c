// JPEG reading and writing: colour and gray pictures, damaged and oversized
// files.

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "output/images/jpeg_image.h"
#include "output/images/tests/image_test_support.h"

namespace vessaro {
namespace {

using image_testing::Colors;

// Sends bitmaps through EncodeJPEG and DecodeJPEG and compares sizes, depths and formats exactly
// but pixels with a tolerance, because JPEG is lossy. Gray input comes from GrayJpeg, which uses
// the library directly, so that test exercises the reader without EncodeJPEG. The error tests cut
// good files short or patch their header and expect an EFileError that names the file.
TEST(JpegImage, ColourPicturesReadAsTrueColourNearWhatWasWritten) {
    // Two colours in whole 16 x 16 blocks, which the chroma subsampling keeps apart.
    TqsBitmap source{16, 32, BitmapPixelFormat::Bit24, {}, {}};
    // The first 256 pixels are the upper 16 rows, so the colour changes exactly on a block
    // boundary.
    for (int i = 0; i < 16 * 32; ++i) source.Pixels.push_back(i < 256 ? 0xFFC02010 : 0xFF1040E0);
    const TqsDecodedImage image = DecodeJPEG(EncodeJPEG(source), "c.jpg");
    EXPECT_EQ(image.BitsPerPixel, 24);
    EXPECT_FALSE(image.Monochrome);
    EXPECT_EQ(image.Bitmap.PixelFormat, BitmapPixelFormat::Bit24);
    ASSERT_EQ(image.Bitmap.Width, 16);
    ASSERT_EQ(image.Bitmap.Height, 32);
    const std::vector<std::uint32_t> read = Colors(image.Bitmap), wanted = Colors(source);
    // Rows next to the edge between the colours are blurred by smooth upsampling.
    for (std::size_t i = 0; i < read.size(); ++i)
        for (int shift = 0; shift <= 16 && (i / 16 < 12 || i / 16 >= 20); shift += 8)
            EXPECT_NEAR(static_cast<int>((read[i] >> shift) & 0xFF), static_cast<int>((wanted[i] >> shift) & 0xFF), 12)
                << i;
}

TEST(JpegImage, GrayPicturesReadAs256GrayLevels) {
    std::vector<unsigned char> levels(8 * 8, 0x40);
    for (int i = 32; i < 64; ++i) levels[i] = 0xC0;
    const TqsDecodedImage image = DecodeJPEG(image_testing::GrayJpeg(8, 8, levels), "g.jpg");
    EXPECT_EQ(image.BitsPerPixel, 8);
    EXPECT_TRUE(image.Monochrome);
    EXPECT_EQ(image.Bitmap.PixelFormat, BitmapPixelFormat::Bit8);
    ASSERT_EQ(image.Bitmap.Palette.size(), 256u);
    EXPECT_EQ(image.Bitmap.Palette[0x80], 0x808080u);
    // The pixels are palette indices, but entry i is the gray level i, so they compare directly
    // with the levels written.
    for (int i = 0; i < 64; ++i) EXPECT_NEAR(static_cast<int>(image.Bitmap.Pixels[i]), levels[i], 3) << i;
}

TEST(JpegImage, PalettePicturesAreWrittenInTheirColours) {
    // Each pixel is index 1, which is white. A writer that took the index for the colour would
    // give nearly black.
    const TqsBitmap source{8, 8, BitmapPixelFormat::Bit1, {0x000000, 0xFFFFFF}, std::vector<std::uint32_t>(64, 1)};
    const TqsDecodedImage image = DecodeJPEG(EncodeJPEG(source), "p.jpg");
    for (std::uint32_t color : Colors(image.Bitmap)) EXPECT_GE(color & 0xFF, 0xF0u);
}

TEST(JpegImage, DamagedAndOversizedFilesGiveErrorsNamingTheFile) {
    const std::string good = EncodeJPEG(image_testing::Gradient(8, 8));
    for (const std::string& bad : {std::string(), std::string("\xFF\xD8", 2), good.substr(0, 200), std::string("BM")}) {
        try {
            DecodeJPEG(bad, "bad.jpg");
            ADD_FAILURE() << bad.size();
        } catch (const EFileError& e) {
            // Searching backwards from position 0 matches a prefix only; the reason after it is
            // left open.
            EXPECT_EQ(e.Message().rfind("Cannot read JPEG image bad.jpg: ", 0), 0u) << e.Message();
        }
    }
    std::string big = good;
    const std::size_t frame = big.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // The frame header has the marker (2 bytes), a length (2) and the precision (1), then height
    // at 5 and width at 7, high byte first: 60000 is 0xEA60, stored as EA 60.
    for (std::size_t at : {frame + 5, frame + 7}) {
        big[at] = static_cast<char>(60000 >> 8);
        big[at + 1] = static_cast<char>(60000 & 0xFF);
    }
    try {
        DecodeJPEG(big, "big.jpg");
        ADD_FAILURE();
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(), "Image is too large (60000x60000 pixels, at most 33554432 allowed): big.jpg");
    }
    // Each byte of the file costs four decodes, one cut and three changes, so the picture is tiny.
    image_testing::ExpectOnlyErrorsWhenDamaged(EncodeJPEG(image_testing::Gradient(2, 2)),
                                               [](const std::string& bytes) { DecodeJPEG(bytes, "d.jpg"); });
}

}  // namespace
}  // namespace vessaro
