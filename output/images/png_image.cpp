// PNG reading and writing over libpng. libpng reports errors by longjmp; the
// jumps land in the small functions below that hold setjmp, whose frames and
// the library's own are all they cross: no C++ object lives in between.

#include "output/images/png_image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/base/errors.h"
#include "output/images/bitmap_colors.h"
#include "output/images/color_reduction.h"

namespace vessaro {

namespace {

// Converts PNG bytes to a bitmap and back through libpng, with this struct as the cursor over the
// input, the growing output buffer and the place for the error text. Decoding checks the
// signature, reads the header, checks the size and only then allocates and reads the rows, which
// are turned into palette indexes or ARGB pixels. Encoding reduces the bitmap to the wanted depth
// as one byte a sample, then lets libpng pack and write it. The functions holding setjmp return
// false, and their callers raise the stored message.
struct TPngState {
    const unsigned char* input = nullptr;
    std::size_t inputSize = 0;
    std::size_t at = 0;
    unsigned char* output = nullptr;
    std::size_t outputSize = 0;
    std::size_t outputCapacity = 0;
    char message[200] = "";
};

// Copies the text before jumping, cut to 199 characters if longer, because libpng does not promise
// to keep it. It must not return; the jump lands in whichever function last called setjmp on this
// png.
void PngError(png_structp png, png_const_charp text) {
    auto* state = static_cast<TPngState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", text);
    png_longjmp(png, 1);
}

// Without a handler of its own libpng prints warnings to stderr.
void PngWarning(png_structp, png_const_charp) {}

void PngReadData(png_structp png, png_bytep out, png_size_t length) {
    auto* state = static_cast<TPngState*>(png_get_io_ptr(png));
    // Compares with what is left instead of adding to the position, which cannot overflow: the
    // position never passes the input size.
    if (length > state->inputSize - state->at) png_error(png, "unexpected end of file");
    std::memcpy(out, state->input + state->at, length);
    state->at += length;
}

void PngWriteData(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<TPngState*>(png_get_io_ptr(png));
    if (length > state->outputCapacity - state->outputSize) {
        // Doubles until the new data fits: with 4096 allocated, 4000 used and 5000 to come, 8192
        // leaves 4192, so the buffer grows to 16384.
        std::size_t capacity = state->outputCapacity ? state->outputCapacity : 4096;
        while (capacity - state->outputSize < length) capacity *= 2;
        // Kept apart from state->output, since a failed realloc leaves the old block allocated and
        // EncodePNG still has to free it.
        void* grown = std::realloc(state->output, capacity);
        if (!grown) png_error(png, "out of memory");
        state->output = static_cast<unsigned char*>(grown);
        state->outputCapacity = capacity;
    }
    std::memcpy(state->output + state->outputSize, data, length);
    state->outputSize += length;
}

// Memory needs no flushing, but without a function here libpng would fall back on its own, which
// expects a C file.
void PngFlush(png_structp) {}

// What the header says and how the rows are laid out once libpng has
// unpacked them to one byte a sample and stripped 16-bit samples to 8.
struct TPngHeader {
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    std::size_t rowBytes = 0;
    png_colorp palette = nullptr;
    int paletteSize = 0;
};

bool ReadPngHeader(png_structp png, png_infop info, TPngHeader* header) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    // Depth and colour type are taken before the conversions below, so they describe the stored
    // file, while rowBytes further down describes the converted rows.
    header->bitDepth = png_get_bit_depth(png, info);
    header->colorType = png_get_color_type(png, info);
    // Gives each sample its own byte: a 10 pixel row of 1-bit samples takes 10 bytes instead of 2.
    if (header->bitDepth < 8) png_set_packing(png);
    if (header->bitDepth == 16) png_set_strip_16(png);
    // Has to precede png_read_update_info; png_read_image then merges the passes of an interlaced
    // file into full rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    header->rowBytes = png_get_rowbytes(png, info);
    // The palette pointer leads into memory owned by info, so it is valid only as long as the
    // TPngReader lives.
    if (header->colorType == PNG_COLOR_TYPE_PALETTE &&
        !png_get_PLTE(png, info, &header->palette, &header->paletteSize))
        png_error(png, "palette image without a palette");
    return true;
}

// The row pointers come from the caller, whose vectors are outside the frames a jump discards.
bool ReadPngRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    return true;
}

class TPngReader {
public:
    explicit TPngReader(TPngState* state) {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, state, PngError, PngWarning);
        if (png_) info_ = png_create_info_struct(png_);
        if (!png_ || !info_) throw Exception("Cannot prepare the PNG library");
        // The same state serves as error pointer and as read pointer, so PngError and PngReadData
        // work on one object, which must outlive the reader.
        png_set_read_fn(png_, state, PngReadData);
    }
    ~TPngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
    // A copy would destroy the same libpng structs a second time.
    TPngReader(const TPngReader&) = delete;
    TPngReader& operator=(const TPngReader&) = delete;
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// Spreads the levels evenly from black to white: with 16 levels the step is 17, so level 5 gives
// 85 and the entry 0x555555. It needs at least 2 levels, as it divides by levels - 1.
std::vector<std::uint32_t> GrayPalette(int levels) {
    std::vector<std::uint32_t> palette;
    for (int level = 0; level < levels; ++level) {
        const std::uint32_t gray = static_cast<std::uint32_t>(level * 255 / (levels - 1));
        palette.push_back((gray << 16) | (gray << 8) | gray);
    }
    return palette;
}

// The bitmap's format and palette, and the depth the picture was stored in.
void DescribePng(const TPngHeader& header, TqsDecodedImage& image) {
    TqsBitmap& bitmap = image.Bitmap;
    switch (header.colorType) {
        case PNG_COLOR_TYPE_GRAY:
            image.Monochrome = true;
            // There is no 2-bit bitmap format, so 2-bit gray shares the 16 level case with 4-bit
            // gray; PngPixel scales its samples to match.
            if (header.bitDepth == 1) {
                image.BitsPerPixel = 1;
                bitmap.PixelFormat = BitmapPixelFormat::Bit1;
                bitmap.Palette = GrayPalette(2);
            } else if (header.bitDepth < 8) {
                image.BitsPerPixel = 4;
                bitmap.PixelFormat = BitmapPixelFormat::Bit4;
                bitmap.Palette = GrayPalette(16);
            } else {
                image.BitsPerPixel = 8;
                bitmap.PixelFormat = BitmapPixelFormat::Bit8;
                bitmap.Palette = GrayPalette(256);
            }
            break;
        case PNG_COLOR_TYPE_PALETTE:
            // Two colours count as monochrome whatever they are; 2-bit pictures move up to 4 bits.
            image.Monochrome = header.bitDepth == 1;
            image.BitsPerPixel = header.bitDepth == 1 ? 1 : header.bitDepth < 8 ? 4 : 8;
            bitmap.PixelFormat = header.bitDepth == 1   ? BitmapPixelFormat::Bit1
                                 : header.bitDepth < 8 ? BitmapPixelFormat::Bit4
                                                       : BitmapPixelFormat::Bit8;
            for (int i = 0; i < header.paletteSize; ++i)
                bitmap.Palette.push_back((std::uint32_t{header.palette[i].red} << 16) |
                                         (std::uint32_t{header.palette[i].green} << 8) | header.palette[i].blue);
            break;
        default:  // colour, or gray with alpha: true colour, alpha kept in the pixels
            image.Monochrome = false;
            image.BitsPerPixel = 24;
            // Alpha shows in the pixel format alone; BitsPerPixel says 24 either way.
            bitmap.PixelFormat =
                header.colorType & PNG_COLOR_MASK_ALPHA ? BitmapPixelFormat::Bit32 : BitmapPixelFormat::Bit24;
    }
}

// Gives an index into the palette that DescribePng built for plain gray and palette pictures, and
// an ARGB value for the others. The two functions must therefore treat the colour types alike.
std::uint32_t PngPixel(const TPngHeader& header, const unsigned char* row, std::size_t x) {
    switch (header.colorType) {
        // Samples 0 to 3 become 0, 5, 10 and 15; sample 2 thus picks entry 10 of the 16 level
        // palette, which is 0xAAAAAA.
        case PNG_COLOR_TYPE_GRAY:
            // 2-bit gray spreads over the 16 levels; the others are the level.
            return header.bitDepth == 2 ? row[x] * 5u : row[x];
        case PNG_COLOR_TYPE_PALETTE:
            return row[x];
        // Two bytes a pixel, gray then alpha: 0x40 and 0x80 give 0x80404040.
        case PNG_COLOR_TYPE_GRAY_ALPHA: {
            const std::uint32_t gray = row[2 * x];
            return (std::uint32_t{row[2 * x + 1]} << 24) | (gray << 16) | (gray << 8) | gray;
        }
        case PNG_COLOR_TYPE_RGB:
            return 0xFF000000u | (std::uint32_t{row[3 * x]} << 16) | (std::uint32_t{row[3 * x + 1]} << 8) |
                   row[3 * x + 2];
        // The file order is red, green, blue, alpha, and alpha moves to the top byte: 0x10, 0x20,
        // 0x30, 0x80 give 0x80102030.
        default:
            return (std::uint32_t{row[4 * x + 3]} << 24) | (std::uint32_t{row[4 * x]} << 16) |
                   (std::uint32_t{row[4 * x + 1]} << 8) | row[4 * x + 2];
    }
}

// How a bitmap goes into a PNG file: the samples (one byte each), the colour
// type and depth, and the palette of a palette picture.
struct TPngLayout {
    int width = 0, height = 0;
    // The defaults stand for true colour, which is why LayOut sets nothing for 16, 24 and 32 bits.
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    std::vector<png_color> palette;
    std::vector<unsigned char> samples;
    std::size_t rowBytes = 0;
};

TPngLayout LayOut(const TqsBitmap& bitmap, int bitsPerPixel, bool monochrome) {
    TPngLayout layout;
    layout.width = bitmap.Width;
    layout.height = bitmap.Height;
    TqsBitmap reduced;
    switch (bitsPerPixel) {
        case 1:
            // One bit means gray whatever the monochrome argument says.
            reduced = ReduceToGrayLevels(bitmap, 2);
            layout.colorType = PNG_COLOR_TYPE_GRAY;
            layout.bitDepth = 1;
            break;
        case 4:
        case 8:
            // The shift turns the depth into a count: 4 bits give 16 levels or colours, 8 bits
            // give 256.
            layout.bitDepth = bitsPerPixel;
            if (monochrome) {
                reduced = ReduceToGrayLevels(bitmap, 1 << bitsPerPixel);
                layout.colorType = PNG_COLOR_TYPE_GRAY;
            } else {
                reduced = ReduceColors(bitmap, 1 << bitsPerPixel);
                layout.colorType = PNG_COLOR_TYPE_PALETTE;
                for (std::uint32_t rgb : reduced.Palette)
                    layout.palette.push_back(png_color{static_cast<png_byte>(rgb >> 16),
                                                       static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)});
            }
            break;
        // These share one 8-bit RGB layout, so the alpha of a 32-bit bitmap is not written.
        case 16:
        case 24:
        case 32:
            break;
        default:
            throw Exception("PNG images cannot be written with " + std::to_string(bitsPerPixel) + " bits per pixel");
    }
    const bool trueColor = layout.colorType == PNG_COLOR_TYPE_RGB;
    // Samples take a whole byte even at 1 or 4 bits; WritePng leaves the packing to libpng.
    layout.rowBytes = static_cast<std::size_t>(bitmap.Width) * (trueColor ? 3 : 1);
    layout.samples.resize(layout.rowBytes * static_cast<std::size_t>(bitmap.Height));
    for (std::size_t i = 0; i < bitmap.Pixels.size(); ++i) {
        if (trueColor) {
            const std::uint32_t rgb = RgbAt(bitmap, i);
            layout.samples[3 * i] = static_cast<unsigned char>(rgb >> 16);
            layout.samples[3 * i + 1] = static_cast<unsigned char>(rgb >> 8);
            layout.samples[3 * i + 2] = static_cast<unsigned char>(rgb);
        } else {
            layout.samples[i] = static_cast<unsigned char>(reduced.Pixels[i]);
        }
    }
    return layout;
}

bool WritePng(png_structp png, png_infop info, const TPngLayout* layout, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout->width), static_cast<png_uint_32>(layout->height),
                 layout->bitDepth, layout->colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette has to be set before png_write_info, which writes it to the file.
    if (layout->colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, layout->palette.data(), static_cast<int>(layout->palette.size()));
    png_write_info(png, info);
    // Comes after png_write_info, as libpng requires for this setting. Each row of 10 one-byte
    // samples at 1 bit then shrinks to 2 bytes.
    if (layout->bitDepth < 8) png_set_packing(png);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

TqsDecodedImage DecodePNG(std::string_view bytes, const std::string& fileName) {
    auto fail = [&fileName](const std::string& what) {
        return EFileError("Cannot read PNG image " + fileName + ": " + what);
    };
    // The length is tested first because png_sig_cmp reads 8 bytes. The read position stays at 0,
    // so libpng meets the signature again, as it expects.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
        throw fail("not a PNG file");
    // Declared ahead of the reader, so it is destroyed after it.
    TPngState state;
    state.input = reinterpret_cast<const unsigned char*>(bytes.data());
    state.inputSize = bytes.size();
    TPngReader reader(&state);
    TPngHeader header;
    if (!ReadPngHeader(reader.png(), reader.info(), &header)) throw fail(state.message);
    // Precedes the allocations below, whose sizes follow from the file's header.
    CheckImageSize(header.width, header.height, fileName);

    TqsDecodedImage image;
    DescribePng(header, image);
    // One block holds the whole picture, with a pointer to the start of each row, the form
    // png_read_image takes.
    std::vector<unsigned char> data(header.rowBytes * header.height);
    std::vector<png_bytep> rows(header.height);
    for (png_uint_32 y = 0; y < header.height; ++y) rows[y] = data.data() + header.rowBytes * y;
    if (!ReadPngRows(reader.png(), rows.data())) throw fail(state.message);

    TqsBitmap& bitmap = image.Bitmap;
    bitmap.Width = static_cast<int>(header.width);
    bitmap.Height = static_cast<int>(header.height);
    bitmap.Pixels.resize(static_cast<std::size_t>(header.width) * header.height);
    for (png_uint_32 y = 0; y < header.height; ++y)
        for (png_uint_32 x = 0; x < header.width; ++x) bitmap.At(static_cast<int>(x), static_cast<int>(y)) = PngPixel(header, rows[y], x);
    return image;
}

std::string EncodePNG(const TqsBitmap& bitmap, int bitsPerPixel, bool monochrome) {
    TPngLayout layout = LayOut(bitmap, bitsPerPixel, monochrome);
    std::vector<png_bytep> rows(static_cast<std::size_t>(std::max(layout.height, 0)));
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = layout.samples.data() + layout.rowBytes * y;

    TPngState state;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, PngError, PngWarning);
    // Stays null when the first struct could not be made, so a single test covers both failures.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (png && info) {
        png_set_write_fn(png, &state, PngWriteData, PngFlush);
        written = WritePng(png, info, &layout, rows.data());
    }
    // The output buffer belongs to the state, not to libpng, and outlives this call.
    png_destroy_write_struct(&png, &info);
    std::string result;
    if (written) result.assign(reinterpret_cast<const char*>(state.output), state.outputSize);
    // Freed before the throw, so both outcomes release it.
    std::free(state.output);
    if (!written) throw Exception(std::string("Cannot write PNG image: ") + (info ? state.message : "no memory"));
    return result;
}

}  // namespace vessaro
