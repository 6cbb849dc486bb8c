#pragma once
// GIF pictures with a codec of our own: reading the first frame into a
// bitmap, writing a bitmap as a one-frame GIF with an LZW-coded palette of
// at most 256 colours.

#include <string>
#include <string_view>

#include "output/images/decoded_image.h"

namespace vessaro {

// The first frame as a palette bitmap (pixel format Bit8) of the frame's
// size, with its colour table; the depth read is always 8 bits, colour.
// False when the file holds no frame. Raises EFileError naming the file
// when the bytes are no GIF picture we can read, or the frame is larger
// than the image size limit.
bool DecodeGIF(std::string_view bytes, const std::string& fileName, TqsDecodedImage& image);

// Exact colours when the bitmap has at most 256, else a reduced palette.
std::string EncodeGIF(const TqsBitmap& bitmap);

}  // namespace vessaro
