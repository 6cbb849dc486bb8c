// PNG reading and writing: every depth both ways, palettes kept, colours
// reduced, damaged and oversized files refused.

#include <gtest/gtest.h>

#include <set>

#include "foundation/base/errors.h"
#include "output/images/png_image.h"
#include "output/images/tests/image_test_support.h"

namespace vessaro {
namespace {

using image_testing::Colors;
using image_testing::Gradient;

// Writes bitmaps with EncodePNG at a chosen depth and checks what DecodePNG reports: depth,
// monochrome flag, pixel format, palette and colours. Files of kinds the encoder is not asked for
// come from RawPng, which calls libpng directly. Error tests cut files, swap in other content or
// rewrite the header; PngCrc then supplies a matching checksum, so that the size check is reached
// and not a checksum error.
TEST(PngImage, EachDepthIsWrittenAndReadAsThatDepth) {
    // 5 x 3 pixels in 15 different colours, which is why the colour palettes below have 15 entries
    // and fit even 4 bits.
    const TqsBitmap source = Gradient(5, 3);
    struct Case {
        int bits;
        bool monochrome;
        // Differs from bits where the depth is not kept: 16, 24 and 32 all read back as 24.
        int readBits;
        bool readMonochrome;
        BitmapPixelFormat format;
        // Gray pictures get the full scale of 2, 16 or 256 levels, colour pictures just the
        // colours they use, and true colour none.
        std::size_t paletteSize;
    } cases[] = {
        {1, false, 1, true, BitmapPixelFormat::Bit1, 2},     {1, true, 1, true, BitmapPixelFormat::Bit1, 2},
        {4, true, 4, true, BitmapPixelFormat::Bit4, 16},     {4, false, 4, false, BitmapPixelFormat::Bit4, 15},
        {8, true, 8, true, BitmapPixelFormat::Bit8, 256},    {8, false, 8, false, BitmapPixelFormat::Bit8, 15},
        {16, false, 24, false, BitmapPixelFormat::Bit24, 0}, {24, true, 24, false, BitmapPixelFormat::Bit24, 0},
        {32, false, 24, false, BitmapPixelFormat::Bit24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + (c.monochrome ? " monochrome" : " colour"));
        const TqsDecodedImage image = DecodePNG(EncodePNG(source, c.bits, c.monochrome), "t.png");
        EXPECT_EQ(image.BitsPerPixel, c.readBits);
        EXPECT_EQ(image.Monochrome, c.readMonochrome);
        EXPECT_EQ(image.Bitmap.PixelFormat, c.format);
        EXPECT_EQ(image.Bitmap.Palette.size(), c.paletteSize);
        EXPECT_EQ(image.Bitmap.Width, 5);
        EXPECT_EQ(image.Bitmap.Height, 3);
        // Depths that hold every colour keep them exactly.
        if (c.readBits == 24 || (!c.monochrome && c.bits >= 4)) {
            EXPECT_EQ(Colors(image.Bitmap), Colors(source));
        }
    }
}

TEST(PngImage, EachKindOfFileReadsAsItsDepth) {
    using image_testing::RawPng;
    struct Case {
        const char* name;
        std::string file;
        // Two-bit files are reported as 4 bits, as there is no format of that depth; files with
        // alpha report 24 although their pixels are Bit32.
        int bits;
        bool monochrome;
        BitmapPixelFormat format;
        // Gray samples are spread over 0 to 255: level 1 of 2 bits is 1 * 85 = 0x55, level 7 of 4
        // bits is 7 * 17 = 0x77. Of a 16-bit sample the high byte counts, so 0x1234 gives 0x12.
        std::vector<std::uint32_t> colors;
    } cases[] = {
        {"gray 1", RawPng(3, 1, PNG_COLOR_TYPE_GRAY, 1, {1, 0, 1}), 1, true, BitmapPixelFormat::Bit1,
         {0xFFFFFF, 0, 0xFFFFFF}},
        {"gray 2", RawPng(3, 1, PNG_COLOR_TYPE_GRAY, 2, {0, 1, 3}), 4, true, BitmapPixelFormat::Bit4,
         {0, 0x555555, 0xFFFFFF}},
        {"gray 4", RawPng(3, 1, PNG_COLOR_TYPE_GRAY, 4, {0, 7, 15}), 4, true, BitmapPixelFormat::Bit4,
         {0, 0x777777, 0xFFFFFF}},
        {"gray 8", RawPng(3, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 0x80, 0xFF}), 8, true, BitmapPixelFormat::Bit8,
         {0, 0x808080, 0xFFFFFF}},
        {"gray 16", RawPng(2, 1, PNG_COLOR_TYPE_GRAY, 16, {0x1234, 0xFFFF}), 8, true, BitmapPixelFormat::Bit8,
         {0x121212, 0xFFFFFF}},
        {"palette 1", RawPng(2, 1, PNG_COLOR_TYPE_PALETTE, 1, {1, 0}, {0x112233, 0x445566}), 1, true,
         BitmapPixelFormat::Bit1, {0x445566, 0x112233}},
        {"palette 2", RawPng(2, 1, PNG_COLOR_TYPE_PALETTE, 2, {2, 0}, {1, 2, 3}), 4, false, BitmapPixelFormat::Bit4,
         {3, 1}},
        {"palette 4", RawPng(2, 1, PNG_COLOR_TYPE_PALETTE, 4, {9, 0}, std::vector<std::uint32_t>(10, 7)), 4, false,
         BitmapPixelFormat::Bit4, {7, 7}},
        {"palette 8", RawPng(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, {0xABCDEF, 0x010203}), 8, false,
         BitmapPixelFormat::Bit8, {0x010203, 0xABCDEF}},
        {"rgb 16", RawPng(1, 1, PNG_COLOR_TYPE_RGB, 16, {0x1200, 0x3400, 0x5600}), 24, false, BitmapPixelFormat::Bit24,
         {0x123456}},
        {"rgba", RawPng(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {0x12, 0x34, 0x56, 0x80}), 24, false,
         BitmapPixelFormat::Bit32, {0x123456}},
        {"gray alpha", RawPng(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0x40, 0xFF}), 24, false, BitmapPixelFormat::Bit32,
         {0x404040}},
        {"interlaced", RawPng(3, 3, PNG_COLOR_TYPE_GRAY, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, true), 8, true,
         BitmapPixelFormat::Bit8, {0x010101, 0x020202, 0x030303, 0x040404, 0x050505, 0x060606, 0x070707, 0x080808,
                                0x090909}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TqsDecodedImage image = DecodePNG(c.file, "k.png");
        EXPECT_EQ(image.BitsPerPixel, c.bits);
        EXPECT_EQ(image.Monochrome, c.monochrome);
        EXPECT_EQ(image.Bitmap.PixelFormat, c.format);
        // Colors drops the alpha byte, so the pixel with alpha 0x80 must keep 0x123456 as stored,
        // not blended with a background.
        EXPECT_EQ(Colors(image.Bitmap), c.colors);
    }
}

TEST(PngImage, GrayLevelsAreTheNearestLevelOfTheLuminance) {
    // 0x7F and 0x80 lie on either side of the middle, where rounding decides.
    TqsBitmap source{4, 1, BitmapPixelFormat::Bit24, {}, {0xFF000000, 0xFF7F7F7F, 0xFF808080, 0xFFFFFFFF}};
    EXPECT_EQ(Colors(DecodePNG(EncodePNG(source, 1, true), "t.png").Bitmap),
              (std::vector<std::uint32_t>{0, 0, 0xFFFFFF, 0xFFFFFF}));
    // The 16 levels are 17 apart: 127 / 17 = 7.47 gives level 7 (0x77), 128 / 17 = 7.53 gives
    // level 8 (0x88).
    EXPECT_EQ(Colors(DecodePNG(EncodePNG(source, 4, true), "t.png").Bitmap),
              (std::vector<std::uint32_t>{0, 0x777777, 0x888888, 0xFFFFFF}));
    EXPECT_EQ(Colors(DecodePNG(EncodePNG(source, 8, true), "t.png").Bitmap),
              (std::vector<std::uint32_t>{0, 0x7F7F7F, 0x808080, 0xFFFFFF}));
}

TEST(PngImage, A256ColourPictureKeepsItsPaletteWhenWrittenBack) {
    TqsBitmap source{16, 16, BitmapPixelFormat::Bit8, {}, {}};
    for (std::uint32_t i = 0; i < 256; ++i) {
        // The lowest byte is i * 21 modulo 256. As 21 is odd, the 256 entries all differ, and none
        // can be merged with another.
        source.Palette.push_back((i * 0x010203u * 7) & 0xFFFFFF);
        source.Pixels.push_back(i);
    }
    const TqsDecodedImage first = DecodePNG(EncodePNG(source, 8, false), "a.png");
    EXPECT_EQ(first.Bitmap.Palette, source.Palette);
    // Written with the depth and flag just read, as a caller does who passes the reader's findings
    // on to the writer.
    const TqsDecodedImage second = DecodePNG(EncodePNG(first.Bitmap, first.BitsPerPixel, first.Monochrome), "b.png");
    EXPECT_EQ(second.BitsPerPixel, 8);
    EXPECT_FALSE(second.Monochrome);
    EXPECT_EQ(second.Bitmap.Palette, source.Palette);
    // The indices must match too, so the palette may not be reordered even where the colours would
    // come out the same.
    EXPECT_EQ(second.Bitmap.Pixels, source.Pixels);
}

TEST(PngImage, MoreColoursThanThePaletteHoldsAreReducedToNearColours) {
    // 4096 different colours, far more than either palette size tested here can hold.
    const TqsBitmap source = Gradient(64, 64);
    const TqsDecodedImage image = DecodePNG(EncodePNG(source, 8, false), "t.png");
    EXPECT_EQ(image.Bitmap.Palette.size(), 256u);
    const std::vector<std::uint32_t> read = Colors(image.Bitmap), wanted = Colors(source);
    long error = 0;
    for (std::size_t i = 0; i < read.size(); ++i)
        for (int shift = 0; shift <= 16; shift += 8)
            error += std::abs(static_cast<int>((read[i] >> shift) & 0xFF) - static_cast<int>((wanted[i] >> shift) & 0xFF));
    // There are three channels a pixel, and the integer division rounds down, so a mean just under
    // 12 still passes. For 16 colours only the palette size is checked.
    EXPECT_LT(error / static_cast<long>(3 * read.size()), 12);  // mean error per channel
    const TqsDecodedImage sixteen = DecodePNG(EncodePNG(source, 4, false), "t.png");
    EXPECT_EQ(sixteen.Bitmap.Palette.size(), 16u);
}

TEST(PngImage, OtherDepthsAreRefused) {
    // Reading is wider than writing: 2-bit gray and 16-bit RGB files can be read, but 2 and 48 are
    // refused here.
    for (int bits : {0, 2, 15, 48}) {
        try {
            EncodePNG(Gradient(2, 2), bits, false);
            ADD_FAILURE() << bits;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "PNG images cannot be written with " + std::to_string(bits) + " bits per pixel");
        }
    }
}

TEST(PngImage, DamagedFilesGiveErrorsNamingTheFile) {
    const std::string good = EncodePNG(Gradient(6, 4), 8, false);
    // Besides the empty file: a bare PNG signature, the first half of a good file, and the start
    // of another format. Only the beginning of the message is compared, as the reason differs.
    for (const std::string& bad : {std::string(), std::string("\x89PNG\r\n\x1a\n", 8), good.substr(0, good.size() / 2),
                                   std::string("GIF89a")}) {
        try {
            DecodePNG(bad, "bad.png");
            ADD_FAILURE() << bad.size();
        } catch (const EFileError& e) {
            EXPECT_EQ(e.Message().rfind("Cannot read PNG image bad.png: ", 0), 0u) << e.Message();
        }
    }
    image_testing::ExpectOnlyErrorsWhenDamaged(EncodePNG(Gradient(3, 2), 4, false),
                                               [](const std::string& bytes) { DecodePNG(bytes, "d.png"); });
}

// A CRC-32 as PNG chunks carry it.
std::uint32_t PngCrc(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended into the upper
    // bits of crc.
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // Works from the lowest bit up. 0u - (crc & 1) is all ones when the bit shifted out is 1
        // and zero otherwise, so the polynomial is applied only in the first case.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return crc ^ 0xFFFFFFFFu;
}

TEST(PngImage, PicturesAboveTheSizeLimitAreRefusedBeforeReading) {
    std::string file = EncodePNG(Gradient(2, 2), 24, false);
    // IHDR of 30000 x 30000 pixels with its CRC.
    std::string chunk = file.substr(12, 17);
    // The chunk text starts with the 4-byte type, so the width is at 4 and the height at 8. Both
    // are stored high byte first: 30000 is 0x7530, giving 00 00 75 30.
    for (int at : {4, 8}) {
        chunk[at] = 0;
        chunk[at + 1] = 0;
        chunk[at + 2] = static_cast<char>(30000 >> 8);
        chunk[at + 3] = static_cast<char>(30000 & 0xFF);
    }
    // The checksum covers the type and the 13 data bytes but not the length in front of them, so
    // it is taken over these 17 bytes after both sizes are changed.
    const std::uint32_t crc = PngCrc(chunk);
    file.replace(12, 17, chunk);
    // The checksum follows the chunk at 12 + 17 = 29, high byte first.
    for (int i = 0; i < 4; ++i) file[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    try {
        DecodePNG(file, "big.png");
        ADD_FAILURE();
    } catch (const EFileError& e) {
        // The file still carries pixel data for just 2 x 2 pixels, so this message shows that the
        // size is judged before the pixels are read.
        EXPECT_EQ(e.Message(), "Image is too large (30000x30000 pixels, at most 33554432 allowed): big.png");
    }
}

}  // namespace
}  // namespace vessaro
