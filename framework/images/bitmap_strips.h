#pragma once
// Cutting a bitmap strip into images of one width, each with the mask of its
// transparent colour.

#include <cstddef>
#include <vector>

#include "framework/images/bitmap.h"

namespace vessaro {

struct MaskedImage {
    TqsBitmap Image;
    // One bit a pixel; index 1 where the image shows its transparent colour.
    TqsBitmap Mask;
};

// (strip width div width) images, left to right, as high as the strip and in
// its pixel format and palette. An image's transparent colour is the colour of
// its bottom-left pixel. The width must be positive.
std::vector<MaskedImage> CutBitmapStrip(const TqsBitmap& strip, int width);

}  // namespace vessaro
