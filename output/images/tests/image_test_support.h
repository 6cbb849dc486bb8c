#pragma once
// What the image tests share: small bitmaps, a gray JPEG written with the
// library itself, resource files built entry by entry, and the check that
// every truncation and byte change of a file gives an error or a picture,
// never a crash.

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "framework/bitmap.h"

namespace vessaro::image_testing {

// A true-colour bitmap whose pixels follow a formula of x and y.
inline TqsBitmap Gradient(int width, int height) {
    TqsBitmap bitmap{width, height, TqsPixelFormat::Bit24, {}, {}};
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
        const bool palette = bitmap.PixelFormat == TqsPixelFormat::Bit1 || bitmap.PixelFormat == TqsPixelFormat::Bit4 ||
                             bitmap.PixelFormat == TqsPixelFormat::Bit8;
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
