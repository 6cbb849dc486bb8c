#pragma once
// PNG pictures through libpng: reading into a bitmap with the depth the file
// was stored in, and writing in a chosen depth.

#include <string>
#include <string_view>

#include "output/images/decoded_image.h"

namespace vessaro {

// Black and white (1 bit, monochrome), 16 or 256 gray levels (4 or 8 bits,
// monochrome), 16 or 256 colours (4 or 8 bits) or true colour (24 bits).
// Raises EFileError naming the file when the bytes are no PNG picture we
// can read, or one larger than the image size limit.
TqsDecodedImage DecodePNG(std::string_view bytes, const std::string& fileName);

// The bitmap as a PNG file in the depth named as the image writers' settings
// name it: 1 black and white; 4 16 gray levels (monochrome) or 16 colours;
// 8 256 gray levels (monochrome) or 256 colours; 16, 24 and 32 true colour.
// Any other number raises.
std::string EncodePNG(const TqsBitmap& bitmap, int bitsPerPixel, bool monochrome);

}  // namespace vessaro
