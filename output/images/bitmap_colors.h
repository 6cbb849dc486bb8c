#pragma once
// Pixel colours of a bitmap whatever its pixel format, true-colour copies,
// and the size limit every image reader checks before it allocates.

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/images/bitmap.h"

namespace vessaro {

// Larger pictures are refused: help images are far smaller, and a damaged
// header must not make a reader allocate gigabytes.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 25;

// Raises EFileError naming the file when the size is empty or above the limit.
void CheckImageSize(std::int64_t width, std::int64_t height, const std::string& fileName);

// 0x00RRGGBB of the pixel at that index; a palette index the palette does
// not hold reads as black.
std::uint32_t RgbAt(const TqsBitmap& bitmap, std::size_t index);
// A 24-bit copy (pixels 0xFFRRGGBB).
TqsBitmap ToTrueColor(const TqsBitmap& bitmap);
// The luminance of 0x00RRGGBB, 0 to 255.
int GrayOf(std::uint32_t rgb);

}  // namespace vessaro
