#pragma once
// A picture read from a file: its bitmap and the depth it was stored in, as
// image readers report it ("BitsPerPixel", "Monochrome").

#include "framework/images/bitmap.h"

namespace vessaro {

struct TqsDecodedImage {
    TqsBitmap Bitmap;
    int BitsPerPixel = 24;
    bool Monochrome = false;
};

}  // namespace vessaro
