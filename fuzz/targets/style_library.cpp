// The diagram kit's style library: a stream is read, written, read again
// and written again, and the two writes must be the same bytes.

#include <string>

#include "browser/diagramkit/styles/style_library.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace vessaro::fuzz {

int StyleLibrary(const std::uint8_t* data, std::size_t size) {
    Expect([&] {
        TDCStyleLibrary library;
        ReadStyleLibrary(library, AsText(data, size));
        const std::string written = WriteStyleLibrary(library);
        TDCStyleLibrary again;
        ReadStyleLibrary(again, written);
        if (WriteStyleLibrary(again) != written) Finding("a style library written and read again writes other bytes");
    });
    return 0;
}

}  // namespace vessaro::fuzz
