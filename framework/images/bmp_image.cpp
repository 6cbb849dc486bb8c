/*
 * Converts between the bytes of a Windows bitmap file and a TqsBitmap in memory. Decoding checks
 * the headers first, then takes the channel masks or the palette, then makes sure that the rows
 * are present, and only then allocates and unpacks the pixels. Bitmaps with up to 8 bits keep
 * palette indexes as pixel values; deeper ones become 0xAARRGGBB with the top byte set to FF.
 * Encoding runs the other way from the bitmap's PixelFormat, and both directions share RowSize, so
 * they agree on row padding.
 */
#include "framework/images/bmp_image.h"

#include <cstdint>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"

namespace vessaro {

namespace {

// Values of the header's compression field. Any other value is refused, and bit fields are
// accepted only with 16 or 32 bits.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;

// Reads a little-endian number of up to 4 bytes: 34 12 gives 0x1234. The cast to unsigned char
// keeps bytes from 0x80 up from being sign-extended into the higher bits. There is no bounds check
// here, so callers must have compared the size first.
std::uint32_t Read(const std::string& b, size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

// Appends the low bytes of the value, least significant first, as Read expects them.
void Put(std::string& b, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) b += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Counts the zero bits below the mask: 0x03E0 gives 5. A zero mask gives 0, where the loop would
// otherwise not end.
int ShiftOf(std::uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// The channel scaled to 8 bits.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    // A file may leave a channel out by giving it no bits; returning here also avoids dividing by
    // zero below.
    if (!mask) return 0;
    // The largest value the channel can hold, so full intensity maps to exactly 255. With mask
    // 0x7C00 it is 31, and a raw 16 becomes 16 * 255 / 31 = 131.
    const std::uint32_t max = mask >> ShiftOf(mask);
    return ((pixel & mask) >> ShiftOf(mask)) * 255 / max;
}

// Rows are padded to whole groups of 4 bytes. Three pixels of 24 bits are 72 bits: (72 + 31) / 32
// = 3 groups, so 12 bytes for 9 bytes of data.
size_t RowSize(int width, int bits) { return ((static_cast<size_t>(width) * bits + 31) / 32) * 4; }

}  // namespace

TqsBitmap DecodeBMP(const std::string& bytes, const std::string& fileName) {
    auto fail = [&fileName]() -> EFileError { return EFileError("Bitmap image is not valid: " + fileName); };
    // 26 bytes cover the header size field at offset 14, which must be readable before the next
    // check.
    if (bytes.size() < 26 || bytes.compare(0, 2, "BM") != 0) throw fail();
    const std::uint32_t dataOffset = Read(bytes, 10, 4);
    const std::uint32_t headerSize = Read(bytes, 14, 4);
    // A header of 40 bytes or more, wholly present, makes all the fixed-offset reads below stay
    // inside the data.
    if (headerSize < 40 || bytes.size() < 14 + static_cast<size_t>(headerSize)) throw fail();
    const std::int32_t width = static_cast<std::int32_t>(Read(bytes, 18, 4));
    const std::int32_t rawHeight = static_cast<std::int32_t>(Read(bytes, 22, 4));
    const int bits = static_cast<int>(Read(bytes, 28, 2));
    const std::uint32_t compression = Read(bytes, 30, 4);
    std::uint32_t colorsUsed = Read(bytes, 46, 4);
    const bool topDown = rawHeight < 0;
    // Negated in 64 bits because the lowest 32-bit value has no positive counterpart. A negative
    // height means the rows are stored top first.
    const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) throw fail();

    TqsBitmap bitmap;
    bitmap.Width = width;
    bitmap.Height = static_cast<int>(height);
    // The layout of 16-bit pixels without bit fields: 5 bits a channel, the top bit unused.
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    switch (bits) {
        case 1: bitmap.PixelFormat = BitmapPixelFormat::Bit1; break;
        case 4: bitmap.PixelFormat = BitmapPixelFormat::Bit4; break;
        case 8: bitmap.PixelFormat = BitmapPixelFormat::Bit8; break;
        case 16: bitmap.PixelFormat = BitmapPixelFormat::Bit15; break;
        case 24: bitmap.PixelFormat = BitmapPixelFormat::Bit24; break;
        case 32: bitmap.PixelFormat = BitmapPixelFormat::Bit32; masks[0] = 0xFF0000; masks[1] = 0xFF00; masks[2] = 0xFF; break;
        default: throw fail();
    }
    if (compression == kBitFields && (bits == 16 || bits == 32)) {
        // Headers of 52 bytes or more contain the masks at offset 54. After a 40-byte header they
        // follow directly, which is 14 + 40 = 54 as well.
        const size_t at = headerSize >= 52 ? 54 : 14 + headerSize;
        if (bytes.size() < at + 12) throw fail();
        for (int i = 0; i < 3; ++i) masks[i] = Read(bytes, at + 4 * i, 4);
        // Only the 5-6-5 layout changes the format to Bit16. Other 16-bit masks are still used for
        // decoding, but the bitmap stays Bit15.
        if (bits == 16 && masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F)
            bitmap.PixelFormat = BitmapPixelFormat::Bit16;
    } else if (compression != kRgb) {
        throw fail();
    }
    if (bits <= 8) {
        // Zero stands for a full palette, 16 colours at 4 bits. Larger counts are cut to what an
        // index can address.
        if (colorsUsed == 0 || colorsUsed > (1u << bits)) colorsUsed = 1u << bits;
        const size_t at = 14 + headerSize;
        if (bytes.size() < at + 4 * static_cast<size_t>(colorsUsed)) throw fail();
        // Entries take 4 bytes in the order blue, green, red, unused. Reading 3 of them gives
        // 0xRRGGBB.
        for (std::uint32_t i = 0; i < colorsUsed; ++i) bitmap.Palette.push_back(Read(bytes, at + 4 * i, 3));
    }
    const size_t rowSize = RowSize(width, bits);
    // Dividing instead of multiplying keeps the test from overflowing, and it comes before the
    // resize so that a short file can't cause a large allocation. The row size is at least 4
    // because the width is positive.
    if (dataOffset > bytes.size() || (bytes.size() - dataOffset) / rowSize < static_cast<size_t>(height)) throw fail();
    bitmap.Pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < bitmap.Height; ++y) {
        // Row 0 in memory is the top one. In a bottom-up file of height 10 it is read from stored
        // row 9.
        const size_t row = dataOffset + rowSize * static_cast<size_t>(topDown ? y : bitmap.Height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t value = 0;
            switch (bits) {
                // The leftmost pixel sits in the highest bit: x = 10 is in byte 1, shifted right
                // by 5.
                case 1: value = (static_cast<unsigned char>(bytes[row + x / 8]) >> (7 - x % 8)) & 1; break;
                case 4: value = (static_cast<unsigned char>(bytes[row + x / 2]) >> (x % 2 ? 0 : 4)) & 0xF; break;
                case 8: value = static_cast<unsigned char>(bytes[row + x]); break;
                case 24: value = 0xFF000000u | Read(bytes, row + 3 * static_cast<size_t>(x), 3); break;
                default: {
                    const std::uint32_t raw = Read(bytes, row + (bits / 8) * static_cast<size_t>(x), bits / 8);
                    value = 0xFF000000u | (Channel(raw, masks[0]) << 16) | (Channel(raw, masks[1]) << 8) |
                            Channel(raw, masks[2]);
                }
            }
            // A palette may be shorter than the index range, so an index past its end makes the
            // file invalid.
            if (bits <= 8 && value >= bitmap.Palette.size()) throw fail();
            bitmap.At(x, y) = value;
        }
    }
    return bitmap;
}

TqsBitmap LoadBMP(const std::string& fileName) { return DecodeBMP(ReadFileBytes(fileName), fileName); }

std::string EncodeBMP(const TqsBitmap& bitmap) {
    int bits = 24;
    switch (bitmap.PixelFormat) {
        case BitmapPixelFormat::Bit1: bits = 1; break;
        case BitmapPixelFormat::Bit4: bits = 4; break;
        case BitmapPixelFormat::Bit8: bits = 8; break;
        case BitmapPixelFormat::Bit15:
        case BitmapPixelFormat::Bit16: bits = 16; break;
        case BitmapPixelFormat::Bit32: bits = 32; break;
        default: bits = 24;
    }
    const bool fields = bitmap.PixelFormat == BitmapPixelFormat::Bit16;
    const std::uint32_t paletteSize = bits <= 8 ? (1u << bits) : 0;
    // The offset of the pixel data. For 8 bits it is 14 + 40 + 4 * 256 = 1078.
    const std::uint32_t headerEnd = 14 + 40 + (fields ? 12 : 0) + 4 * paletteSize;
    const size_t rowSize = RowSize(bitmap.Width, bits);
    const size_t dataSize = rowSize * static_cast<size_t>(bitmap.Height);

    std::string out = "BM";
    Put(out, static_cast<std::uint32_t>(headerEnd + dataSize), 4);
    Put(out, 0, 4);
    Put(out, headerEnd, 4);
    Put(out, 40, 4);
    Put(out, static_cast<std::uint32_t>(bitmap.Width), 4);
    Put(out, static_cast<std::uint32_t>(bitmap.Height), 4);
    Put(out, 1, 2);
    Put(out, static_cast<std::uint32_t>(bits), 2);
    Put(out, fields ? kBitFields : kRgb, 4);
    Put(out, static_cast<std::uint32_t>(dataSize), 4);
    Put(out, 2835, 4);
    Put(out, 2835, 4);
    Put(out, paletteSize, 4);
    Put(out, 0, 4);
    // The masks must stand between the header and the pixels, as headerEnd has counted them.
    if (fields) {
        Put(out, 0xF800, 4);
        Put(out, 0x07E0, 4);
        Put(out, 0x001F, 4);
    }
    // The palette is written at full length, matching headerEnd; missing entries become 0 and
    // surplus ones are dropped.
    for (std::uint32_t i = 0; i < paletteSize; ++i) Put(out, i < bitmap.Palette.size() ? bitmap.Palette[i] : 0, 4);
    // The height was written as positive, so the bottom row has to come first.
    for (int y = bitmap.Height - 1; y >= 0; --y) {
        // Starts at zero because the 1-bit and 4-bit cases OR into shared bytes, and the padding
        // stays zero.
        std::string row(rowSize, '\0');
        for (int x = 0; x < bitmap.Width; ++x) {
            const std::uint32_t v = bitmap.At(x, y);
            const std::uint32_t r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
            switch (bits) {
                case 1: row[x / 8] = static_cast<char>(row[x / 8] | ((v & 1) << (7 - x % 8))); break;
                case 4: row[x / 2] = static_cast<char>(row[x / 2] | ((v & 0xF) << (x % 2 ? 0 : 4))); break;
                case 8: row[x] = static_cast<char>(v); break;
                case 16: {
                    // Drops the low bits of each channel. 0xFF8040 becomes 0xFC08 as 5-6-5 and
                    // 0x7E08 as 5-5-5.
                    const std::uint32_t packed = fields ? ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)
                                                        : ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
                    row[2 * x] = static_cast<char>(packed & 0xFF);
                    row[2 * x + 1] = static_cast<char>(packed >> 8);
                    break;
                }
                default:
                    for (int i = 0; i < bits / 8; ++i) row[(bits / 8) * x + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
            }
        }
        out += row;
    }
    return out;
}

void SaveBMP(const TqsBitmap& bitmap, const std::string& fileName) { WriteFileAtomically(fileName, EncodeBMP(bitmap)); }

}  // namespace vessaro
