#pragma once
// The raised palette button of a component image.

#include "framework/images/bitmap.h"

namespace vessaro {

// A 24-bit bitmap 4 pixels wider and higher than the source: a silver face
// with the source 2 pixels in, its transparent colour (that of its
// bottom-left pixel) showing the face; a white line down the left and
// along the top, a gray one down the right and along the bottom.
TqsBitmap MakePaletteButtonBitmap(const TqsBitmap& source);

}  // namespace vessaro
