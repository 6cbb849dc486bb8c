// JPEG reading and writing over libjpeg. The library reports errors through
// its error_exit hook, which longjmps back into the small functions below
// that hold setjmp; only they and the library's frames lie in between.

#include "output/images/jpeg_image.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "foundation/base/errors.h"
#include "output/images/bitmap_colors.h"

namespace vessaro {

namespace {

// Turns JPEG bytes into a bitmap and a bitmap into JPEG bytes, with libjpeg failures carried out
// as a message and a false result. Decoding reads the header, checks the size, then reads the rows
// into a buffer and converts them to pixels; encoding flattens the pixels to RGB samples first and
// compresses them afterwards. The error struct is shared by the hook that fills in the message and
// by the caller, which raises it as an exception once the library's frames are gone.
struct TJpegErrors {
    // Must stay the first member: the library knows only a pointer to this part, and JpegErrorExit
    // casts that pointer back to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = "";
};

void JpegErrorExit(j_common_ptr info) {
    auto* errors = reinterpret_cast<TJpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    // The library expects error_exit not to return, so control leaves by the jump; the message was
    // formatted before it, while the error's details were at hand.
    std::longjmp(errors->jump, 1);
}

// Replaces the library's own hook, which prints to stderr.
void JpegOutputMessage(j_common_ptr) {}

bool ReadJpegHeader(jpeg_decompress_struct* info, TJpegErrors* errors, const unsigned char* data,
                    unsigned long size) {
    // The direct call gives 0 and goes on; a later jump comes back here with 1 and ends the
    // function with false.
    if (setjmp(errors->jump)) return false;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, data, size);
    // TRUE makes a file that holds tables but no picture an error.
    jpeg_read_header(info, TRUE);
    // Gray stays gray; everything else the library converts to RGB (it
    // refuses CMYK, which it cannot convert).
    if (info->jpeg_color_space != JCS_GRAYSCALE) info->out_color_space = JCS_RGB;
    // Fills output_width and output_height before decompression starts, so that DecodeJPEG can
    // check the size before it allocates the rows.
    jpeg_calc_output_dimensions(info);
    return true;
}

bool ReadJpegRows(jpeg_decompress_struct* info, TJpegErrors* errors, unsigned char* data, std::size_t rowBytes) {
    if (setjmp(errors->jump)) return false;
    jpeg_start_decompress(info);
    while (info->output_scanline < info->output_height) {
        // jpeg_read_scanlines advances output_scanline, so the row address is worked out anew on
        // each turn and the loop ends by itself.
        JSAMPROW row = data + rowBytes * info->output_scanline;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

bool WriteJpeg(jpeg_compress_struct* info, TJpegErrors* errors, unsigned char** output, unsigned long* size,
               const TqsBitmap* bitmap, unsigned char* samples) {
    if (setjmp(errors->jump)) return false;
    jpeg_create_compress(info);
    // With a null buffer and size 0 the library allocates the output with malloc and enlarges it
    // as needed; EncodeJPEG frees it.
    jpeg_mem_dest(info, output, size);
    info->image_width = static_cast<JDIMENSION>(bitmap->Width);
    info->image_height = static_cast<JDIMENSION>(bitmap->Height);
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    // Needs in_color_space to be set already, since the defaults are chosen from it.
    jpeg_set_defaults(info);
    jpeg_start_compress(info, TRUE);
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap->Width) * 3;
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = samples + rowBytes * info->next_scanline;
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

// The decompressor, destroyed in every case.
struct TJpegDecompressor {
    jpeg_decompress_struct info{};
    TJpegErrors errors;
    TJpegDecompressor() {
        // The error manager is set before jpeg_create_decompress runs, because that call can
        // already report an error.
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = JpegErrorExit;
        errors.manager.output_message = JpegOutputMessage;
    }
    ~TJpegDecompressor() { jpeg_destroy_decompress(&info); }
};

}  // namespace

TqsDecodedImage DecodeJPEG(std::string_view bytes, const std::string& fileName) {
    auto fail = [&fileName](const std::string& what) {
        return EFileError("Cannot read JPEG image " + fileName + ": " + what);
    };
    TJpegDecompressor reader;
    if (!ReadJpegHeader(&reader.info, &reader.errors, reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<unsigned long>(bytes.size())))
        throw fail(reader.errors.message);
    // Comes before the buffers are allocated, as the dimensions are whatever the file claims.
    CheckImageSize(reader.info.output_width, reader.info.output_height, fileName);
    const bool gray = reader.info.out_color_space == JCS_GRAYSCALE;
    const std::size_t width = reader.info.output_width, height = reader.info.output_height;
    const std::size_t rowBytes = width * (gray ? 1 : 3);
    std::vector<unsigned char> data(rowBytes * height);
    if (!ReadJpegRows(&reader.info, &reader.errors, data.data(), rowBytes)) throw fail(reader.errors.message);

    TqsDecodedImage image;
    image.Monochrome = gray;
    image.BitsPerPixel = gray ? 8 : 24;
    TqsBitmap& bitmap = image.Bitmap;
    bitmap.Width = static_cast<int>(width);
    bitmap.Height = static_cast<int>(height);
    bitmap.PixelFormat = gray ? BitmapPixelFormat::Bit8 : BitmapPixelFormat::Bit24;
    // The factor copies the level into the three colour bytes: level 0x80 gives 0x808080.
    if (gray)
        for (std::uint32_t level = 0; level < 256; ++level) bitmap.Palette.push_back(level * 0x010101u);
    bitmap.Pixels.resize(width * height);
    // A gray sample becomes the palette index itself; three colour samples become one opaque
    // pixel, so 0x10, 0x20, 0x30 give 0xFF102030.
    for (std::size_t i = 0; i < bitmap.Pixels.size(); ++i)
        bitmap.Pixels[i] = gray ? data[i]
                                : 0xFF000000u | (std::uint32_t{data[3 * i]} << 16) |
                                      (std::uint32_t{data[3 * i + 1]} << 8) | data[3 * i + 2];
    return image;
}

std::string EncodeJPEG(const TqsBitmap& bitmap) {
    std::vector<unsigned char> samples(bitmap.Pixels.size() * 3);
    for (std::size_t i = 0; i < bitmap.Pixels.size(); ++i) {
        const std::uint32_t rgb = RgbAt(bitmap, i);
        // The casts keep the low 8 bits, so 0x102030 is stored as 0x10, 0x20, 0x30, the order
        // JCS_RGB expects.
        samples[3 * i] = static_cast<unsigned char>(rgb >> 16);
        samples[3 * i + 1] = static_cast<unsigned char>(rgb >> 8);
        samples[3 * i + 2] = static_cast<unsigned char>(rgb);
    }
    jpeg_compress_struct info{};
    TJpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegErrorExit;
    errors.manager.output_message = JpegOutputMessage;
    unsigned char* output = nullptr;
    unsigned long size = 0;
    const bool written = WriteJpeg(&info, &errors, &output, &size, &bitmap, samples.data());
    // The output buffer is not part of the compressor's own memory, so it is still there to be
    // copied below.
    jpeg_destroy_compress(&info);
    std::string result;
    if (written) result.assign(reinterpret_cast<const char*>(output), size);
    // Freed ahead of the throw, so that the failing path releases it too.
    std::free(output);
    if (!written) throw Exception(std::string("Cannot write JPEG image: ") + errors.message);
    return result;
}

}  // namespace vessaro
