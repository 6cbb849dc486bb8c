#pragma once
// What the image tests share: small bitmaps, a gray JPEG written with the
// library itself, resource files built entry by entry, and the check that
// every truncation and byte change of a file gives an error or a picture,
// never a crash.

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/images/bitmap.h"

namespace vessaro::image_testing {

// A true-colour bitmap whose pixels follow a formula of x and y.
inline TqsBitmap Gradient(int width, int height) {
    TqsBitmap bitmap{width, height, BitmapPixelFormat::Bit24, {}, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.Pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(((x * 37) & 0xFF) << 16) |
                                    static_cast<std::uint32_t>(((y * 59) & 0xFF) << 8) |
                                    static_cast<std::uint32_t>((x * y) & 0xFF));
    return bitmap;
}

// 0x00RRGGBB of every pixel.
inline std::vector<std::uint32_t> Colors(const TqsBitmap& bitmap) {
    std::vector<std::uint32_t> colors;
    for (std::uint32_t value : bitmap.Pixels) {
        const bool palette = bitmap.PixelFormat == BitmapPixelFormat::Bit1 || bitmap.PixelFormat == BitmapPixelFormat::Bit4 ||
                             bitmap.PixelFormat == BitmapPixelFormat::Bit8;
        colors.push_back(palette ? (value < bitmap.Palette.size() ? bitmap.Palette[value] : 0xBADBAD) : value & 0xFFFFFF);
    }
    return colors;
}

// An 8-bit gray JPEG of the levels, one row each width.
inline std::string GrayJpeg(int width, int height, const std::vector<unsigned char>& levels) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* output = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &output, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(levels.data()) + static_cast<std::size_t>(width) * info.next_scanline;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string result(reinterpret_cast<const char*>(output), size);
    std::free(output);
    return result;
}

// A PNG of the colour type and depth, with one sample a byte (libpng packs
// them), optionally interlaced, with a palette for palette pictures.
inline std::string RawPng(int width, int height, int colorType, int bitDepth, const std::vector<std::uint16_t>& samples,
                          const std::vector<std::uint32_t>& palette = {}, bool interlaced = false) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::string out;
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
        },
        [](png_structp) {});
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth, colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colors;
    for (std::uint32_t rgb : palette)
        colors.push_back(png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)});
    if (!colors.empty()) png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
    png_write_info(png, info);
    if (bitDepth < 8) png_set_packing(png);
    if (bitDepth == 16) png_set_swap(png);
    const std::size_t perRow = samples.size() / static_cast<std::size_t>(height);
    const std::size_t sampleBytes = bitDepth == 16 ? 2 : 1;
    std::vector<unsigned char> bytes;
    for (std::uint16_t sample : samples) {
        bytes.push_back(static_cast<unsigned char>(sample & 0xFF));
        if (sampleBytes == 2) bytes.push_back(static_cast<unsigned char>(sample >> 8));
    }
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y) rows.push_back(bytes.data() + perRow * sampleBytes * static_cast<std::size_t>(y));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The file cut at every length and with every byte changed (three ways)
// goes through the reader; it may refuse with an error of ours, nothing else.
inline void ExpectOnlyErrorsWhenDamaged(const std::string& file, const std::function<void(const std::string&)>& read) {
    auto attempt = [&read](const std::string& bytes) {
        try {
            read(bytes);
        } catch (const Exception&) {
        }
    };
    for (std::size_t length = 0; length < file.size(); ++length) attempt(file.substr(0, length));
    for (std::size_t at = 0; at < file.size(); ++at)
        for (unsigned char change : {0x01, 0xFF, 0x80}) {
            std::string damaged = file;
            damaged[at] = static_cast<char>(static_cast<unsigned char>(damaged[at]) ^ change);
            attempt(damaged);
        }
}

// Resource files built entry by entry.
class ResourceFileBuilder {
public:
    ResourceFileBuilder() : bytes_(std::string("\0\0\0\0\x20\0\0\0\xFF\xFF\0\0\xFF\xFF\0\0", 16) + std::string(16, '\0')) {}

    static std::string Ordinal(std::uint16_t value) {
        return std::string("\xFF\xFF", 2) + static_cast<char>(value & 0xFF) + static_cast<char>(value >> 8);
    }
    // A zero-terminated UTF-16 string, padded to 4 bytes.
    static std::string Text(const std::u16string& text) {
        std::string out;
        for (char16_t c : text + u'\0') {
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>(c >> 8);
        }
        while (out.size() % 4) out += '\0';
        return out;
    }
    // One entry; sizes of -1 are the true ones.
    ResourceFileBuilder& Entry(const std::string& type, const std::string& name, const std::string& data,
                               std::int64_t dataSize = -1, std::int64_t headerSize = -1) {
        while (bytes_.size() % 4) bytes_ += '\0';
        const std::string header = type + name + std::string(16, '\0');
        Put(static_cast<std::uint32_t>(dataSize < 0 ? data.size() : dataSize));
        Put(static_cast<std::uint32_t>(headerSize < 0 ? 8 + header.size() : headerSize));
        bytes_ += header + data;
        return *this;
    }
    ResourceFileBuilder& Bitmap(const std::u16string& name, const std::string& dib) {
        return Entry(Ordinal(2), Text(name), dib);
    }
    const std::string& Bytes() const { return bytes_; }

private:
    void Put(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    std::string bytes_;
};

// A device-independent bitmap (no file header) of the bitmap, as EncodeBMP
// writes it less its first 14 bytes.
inline std::string Dib(const std::string& bmpFile) { return bmpFile.substr(14); }

}  // namespace vessaro::image_testing
