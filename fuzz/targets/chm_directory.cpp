// The directory of a compiled help file: its chain of listing chunks
// followed and its first-chunk field mended in place; a mended file must
// then read with the field naming where its chain starts.

#include <string>

#include "foundation/files/file_io.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "output/tasks/chm_listing_start.h"

namespace vessaro::fuzz {

int ChmDirectory(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string file = WriteScratchFile("fuzz.chm", AsText(data, size));
    TChmListingMend mend = TChmListingMend::LeftAlone;
    bool read = false;
    Expect([&] {
        mend = MendChmListingStart(file);
        read = true;
    });
    if (!read || mend == TChmListingMend::LeftAlone) return 0;
    Expect([&] {
        const TChmListingChain chain = ReadChmListingChain(ReadFileBytes(file), file);
        if (!chain.ChainMatches || chain.Recorded != chain.First) Finding("a mended directory does not read as mended");
    });
    return 0;
}

}  // namespace vessaro::fuzz
