// The GIF codec: exact round trips, large pictures that fill the code table,
// interlaced frames, several frames or none, damaged and oversized files.

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "output/images/gif_image.h"
#include "output/images/tests/image_test_support.h"

namespace vessaro {
namespace {

using image_testing::Colors;

// Encodes bitmaps with EncodeGIF, decodes the bytes with DecodeGIF and compares the pictures by
// colour, because a palette index need not survive the trip. Special files are made by patching
// encoder output or are spelled out byte by byte. ReadGif expects a frame to be found, so the
// tests for empty and damaged files call DecodeGIF themselves. Noise starts from a fixed seed: two
// calls with the same arguments give the same picture.
TqsDecodedImage ReadGif(const std::string& bytes) {
    TqsDecodedImage image;
    EXPECT_TRUE(DecodeGIF(bytes, "t.gif", image));
    return image;
}

// Pixels of a noisy palette picture, so that codes keep being added.
TqsBitmap Noise(int width, int height, std::uint32_t colors) {
    TqsBitmap bitmap{width, height, BitmapPixelFormat::Bit8, {}, {}};
    // Entry i is the gray with all three channels at i, so up to 256 entries stay distinct and a
    // wrong index shows up as a wrong colour.
    for (std::uint32_t i = 0; i < colors; ++i) bitmap.Palette.push_back(i * 0x010101u);
    std::uint32_t seed = 12345;
    for (int i = 0; i < width * height; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a short period (the lowest just
        // alternates), hence the shift by 16.
        bitmap.Pixels.push_back((seed >> 16) % colors);
    }
    return bitmap;
}

TEST(GifImage, PicturesOfUpTo256ColoursComeBackExactly) {
    const TqsBitmap cases[] = {
        TqsBitmap{1, 1, BitmapPixelFormat::Bit24, {}, {0xFF123456}},
        TqsBitmap{3, 2, BitmapPixelFormat::Bit1, {0, 0xFFFFFF}, {0, 1, 1, 0, 0, 1}},
        Noise(7, 5, 5),
        Noise(200, 150, 256),  // fills the code table many times over
        Noise(300, 200, 2),    // long runs of few colours
        image_testing::Gradient(16, 16),
    };
    for (const TqsBitmap& source : cases) {
        SCOPED_TRACE(std::to_string(source.Width) + "x" + std::to_string(source.Height));
        const TqsDecodedImage image = ReadGif(EncodeGIF(source));
        EXPECT_EQ(image.BitsPerPixel, 8);
        EXPECT_FALSE(image.Monochrome);
        EXPECT_EQ(image.Bitmap.PixelFormat, BitmapPixelFormat::Bit8);
        EXPECT_EQ(image.Bitmap.Width, source.Width);
        EXPECT_EQ(image.Bitmap.Height, source.Height);
        EXPECT_EQ(Colors(image.Bitmap), Colors(source));
    }
}

TEST(GifImage, MoreColoursAreReducedTo256) {
    // Both 37 and 59 are odd, so red differs in each of the 64 columns and green in each of the 64
    // rows: 4096 colours.
    const TqsDecodedImage image = ReadGif(EncodeGIF(image_testing::Gradient(64, 64)));
    EXPECT_EQ(image.Bitmap.Palette.size(), 256u);
}

TEST(GifImage, InterlacedFramesPutTheirRowsInPlace) {
    // Rows stored in the interlaced order 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    const int order[] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    TqsBitmap stored{1, 10, BitmapPixelFormat::Bit8, {}, {}};
    for (std::uint32_t i = 0; i < 16; ++i) stored.Palette.push_back(i);
    // The picture is one pixel wide and palette entry i is the colour i, so each pixel is a whole
    // row that carries its own target row number.
    for (int row : order) stored.Pixels.push_back(static_cast<std::uint32_t>(row));
    std::string file = EncodeGIF(stored);
    // The image descriptor's flags follow the 13-byte screen header, the
    // 16-colour table and 9 bytes of the descriptor.
    const std::size_t flags = 13 + 3 * 16 + 9;
    ASSERT_EQ(file[flags - 9], ',');
    // 0x40 is the interlace bit. The fourth stored row, for example, holds 2 and must end up at y
    // = 2.
    file[flags] = 0x40;
    const TqsDecodedImage image = ReadGif(file);
    for (std::uint32_t y = 0; y < 10; ++y) EXPECT_EQ(Colors(image.Bitmap)[y], y);
}

TEST(GifImage, TheFirstOfSeveralFramesIsRead) {
    const std::string first = EncodeGIF(Noise(4, 3, 4)), second = EncodeGIF(Noise(9, 9, 4));
    // Both have a 4-colour table: the second's frame follows the first's.
    const std::size_t frameStart = 13 + 3 * 4;
    // The first file loses its last byte, the trailer, and a graphic control extension stands
    // before the second frame. The length 8 is given because the literal contains zero bytes.
    const std::string both = first.substr(0, first.size() - 1) + std::string("!\xF9\x04\x00\x0A\x00\x00\x00", 8) +
                             second.substr(frameStart);
    const TqsDecodedImage image = ReadGif(both);
    EXPECT_EQ(image.Bitmap.Width, 4);
    EXPECT_EQ(Colors(image.Bitmap), Colors(Noise(4, 3, 4)));
}

TEST(GifImage, AFileWithoutFramesAnswersFalse) {
    const std::string noTable = std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13);
    // In turn: the trailer right after the screen header, the end of the data there, and a comment
    // extension before the trailer.
    for (const std::string& file : {noTable + ";", noTable, noTable + std::string("!\xFE\x02hi\x00;", 7)}) {
        TqsDecodedImage image;
        EXPECT_FALSE(DecodeGIF(file, "empty.gif", image));
        EXPECT_EQ(image.Bitmap.Width, 0);
    }
}

TEST(GifImage, DamagedAndOversizedFilesGiveErrorsNamingTheFile) {
    const std::string good = EncodeGIF(Noise(5, 4, 8));
    struct Case {
        std::string bytes;
        // Offsets count the bytes consumed: the x at index 37, behind 13 header and 24 table
        // bytes, is reported at 38. In the last case the data byte 0x05 holds the end code 5 in
        // its low three bits, so the data stop before the first of two pixels.
        const char* message;
    } cases[] = {
        {"", "Cannot read GIF image bad.gif: not a GIF file at offset 0"},
        {"GIF89a\x01", "Cannot read GIF image bad.gif: unexpected end of file at offset 7"},
        {good.substr(0, good.size() - 8), "Cannot read GIF image bad.gif: unexpected end of file at offset 49"},
        {good.substr(0, 13 + 3 * 8) + "x", "Cannot read GIF image bad.gif: unknown block 120 at offset 38"},
        {std::string("GIF87a\x01\x00\x01\x00\x00\x00\x00,\0\0\0\0\xFF\xFF\xFF\xFF\x00\x08\x00", 24),
         "Image is too large (65535x65535 pixels, at most 33554432 allowed): bad.gif"},
        {std::string("GIF87a\x01\x00\x01\x00\x00\x00\x00,\0\0\0\0\x01\x00\x01\x00\x00\x0C\x00", 24),
         "Cannot read GIF image bad.gif: invalid code size 12 at offset 24"},
        {std::string("GIF87a\x01\x00\x01\x00\x00\x00\x00,\0\0\0\0\x02\x00\x01\x00\x00\x02\x01\x05\x00;", 27),
         "Cannot read GIF image bad.gif: image data end before the last pixel at offset 27"},
    };
    for (const Case& c : cases) {
        TqsDecodedImage image;
        try {
            DecodeGIF(c.bytes, "bad.gif", image);
            ADD_FAILURE() << c.message;
        } catch (const EFileError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    image_testing::ExpectOnlyErrorsWhenDamaged(good, [](const std::string& bytes) {
        TqsDecodedImage image;
        // The answer is ignored, as a damaged file may still decode or have no frame left; an
        // exception not derived from Exception would escape the helper and fail the test.
        DecodeGIF(bytes, "d.gif", image);
    });
}

}  // namespace
}  // namespace vessaro
