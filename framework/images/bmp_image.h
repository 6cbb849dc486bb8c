#pragma once
// Windows bitmap files: reading the uncompressed and bit-field kinds with
// 1, 4, 8, 16, 24 or 32 bits per pixel, and writing them.

#include <string>

#include "framework/images/bitmap.h"

namespace vessaro {

// Raises EFileError naming the file when it is not a bitmap we can read.
TqsBitmap LoadBMP(const std::string& fileName);
TqsBitmap DecodeBMP(const std::string& bytes, const std::string& fileName);
// Written atomically. The device-dependent and custom formats are saved with
// 24 bits per pixel.
void SaveBMP(const TqsBitmap& bitmap, const std::string& fileName);
std::string EncodeBMP(const TqsBitmap& bitmap);

}  // namespace vessaro
