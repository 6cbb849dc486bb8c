#pragma once
// Reducing a bitmap to a palette: the colours as they are when they fit,
// else a median-cut palette; or to a number of gray levels.

#include "framework/images/bitmap.h"

namespace vessaro {

// A palette bitmap (pixel format Bit8, indexes into Palette) of at most
// maxColors colours (2 to 256). When the bitmap has no more colours than
// that, the palette holds exactly its colours, in the order first met.
TqsBitmap ReduceColors(const TqsBitmap& bitmap, int maxColors);

// A palette bitmap (pixel format Bit8) whose palette holds levels evenly
// spaced grays from black to white (2 to 256 levels); each pixel takes the
// nearest level of its luminance.
TqsBitmap ReduceToGrayLevels(const TqsBitmap& bitmap, int levels);

}  // namespace vessaro
