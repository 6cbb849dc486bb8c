// Component-image resource files (.dcr, .res): every named bitmap read, each
// with a name of at most 255 characters and a pixel for every point.

#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "output/images/dcr_reader.h"

namespace vessaro::fuzz {

int DcrReader(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    std::vector<TqsDCRBitmap> bitmaps;
    Expect([&] { ExtractDCRBitmapsFromBytes(AsText(data, size), "fuzz.dcr", bitmaps); });
    for (const TqsDCRBitmap& bitmap : bitmaps) {
        if (bitmap.Name.size() > 255 * 4) Finding("a resource name is longer than 255 characters");
        if (bitmap.Bitmap.Pixels.size() !=
            static_cast<std::size_t>(bitmap.Bitmap.Width) * static_cast<std::size_t>(bitmap.Bitmap.Height))
            Finding("a resource bitmap's pixels do not match its size");
    }
    return 0;
}

}  // namespace vessaro::fuzz
