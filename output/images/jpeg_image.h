#pragma once
// JPEG pictures through libjpeg: reading into a bitmap, writing true colour
// with the library's default settings.

#include <string>
#include <string_view>

#include "output/images/decoded_image.h"

namespace vessaro {

// A gray picture reads as 256 gray levels (8 bits, monochrome), any other as
// true colour (24 bits). Raises EFileError naming the file when the bytes
// are no JPEG picture we can read, or one larger than the image size limit.
TqsDecodedImage DecodeJPEG(std::string_view bytes, const std::string& fileName);

std::string EncodeJPEG(const TqsBitmap& bitmap);

}  // namespace vessaro
