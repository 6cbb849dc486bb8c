// Reading a picture's bytes with the reader of its format, to tell a
// picture from a file that only carries its extension.
#include "output/images/picture_check.h"

#include <cstdint>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "framework/images/bmp_image.h"
#include "output/images/gif_image.h"
#include "output/images/jpeg_image.h"
#include "output/images/png_image.h"

namespace vessaro {

namespace {

unsigned Word(std::string_view bytes, std::size_t at) {
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])); };
    return byte(at) | byte(at + 1) << 8;
}

// A metafile has no reader here: its header is checked. A placeable one
// opens with its key; a plain one with its type (memory or disk), a header
// of nine words and a version of 1.0 or 3.0.
bool IsMetafile(std::string_view bytes) {
    if (bytes.size() >= 22 && bytes.substr(0, 4) == std::string_view("\xD7\xCD\xC6\x9A", 4)) bytes.remove_prefix(22);
    if (bytes.size() < 18) return false;
    const unsigned type = Word(bytes, 0), headerWords = Word(bytes, 2), version = Word(bytes, 4);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300);
}

}  // namespace

void CheckPictureOfFormat(std::string_view bytes, std::string_view format, const std::string& fileName) {
    const std::string upper = UpperCase(std::string(format));
    if (upper == "PNG") {
        DecodePNG(bytes, fileName);
    } else if (upper == "JPEG" || upper == "JPG") {
        DecodeJPEG(bytes, fileName);
    } else if (upper == "GIF") {
        TqsDecodedImage image;
        if (!DecodeGIF(bytes, fileName, image)) throw EFileError("The GIF image " + fileName + " holds no picture.");
    } else if (upper == "BMP") {
        DecodeBMP(std::string(bytes), fileName);
    } else if (upper == "WMF") {
        if (!IsMetafile(bytes)) throw EFileError("Cannot read WMF image " + fileName + ": not a Windows metafile");
    } else {
        throw EFileError("The image " + fileName + " has no picture format that can be checked: " + upper);
    }
}

}  // namespace vessaro
