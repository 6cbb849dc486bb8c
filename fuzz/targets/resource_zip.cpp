// A zipped resource package: the bytes are the archive, loaded as the
// program loads its packages, each member handed to its resource loader.

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/resource_fuzzing.h"

namespace vessaro::fuzz {

int ResourceZip(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    LoadResourcePackage(WriteScratchFile("Fuzz.Q4X", AsText(data, size)));
    return 0;
}

}  // namespace vessaro::fuzz
