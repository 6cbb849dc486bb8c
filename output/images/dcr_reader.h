#pragma once
// Component-image resource files (.dcr, .res: 32-bit resource files): their
// named bitmap resources, read without any operating-system resource code.

#include <string>
#include <string_view>
#include <vector>

#include "framework/images/bitmap.h"

namespace vessaro {

struct TqsDCRBitmap {
    std::string Name;  // the resource name in UTF-8, at most 255 characters
    TqsBitmap Bitmap;
};

// Appends every bitmap resource with a string name, in file order, and
// answers how many it appended. A file that does not start as a 32-bit
// resource file appends nothing. Raises EFileError naming the file when it
// cannot be read, and naming the file and the offset when it is damaged:
// an entry whose sizes do not lead past it or reach beyond the end, a
// truncated entry, bitmap data that are no bitmap. Bitmaps appended before
// the damage stay.
int ExtractDCRBitmaps(const std::string& fileName, std::vector<TqsDCRBitmap>& bitmaps);
int ExtractDCRBitmapsFromBytes(std::string_view bytes, const std::string& fileName,
                               std::vector<TqsDCRBitmap>& bitmaps);

}  // namespace vessaro
