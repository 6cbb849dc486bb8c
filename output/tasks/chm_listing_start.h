#pragma once
// The field of a compiled HTML Help file's directory header that names the
// first chunk of the chain of listing chunks. chmcmd writes 1 there when the
// chain starts at chunk 0, and readers that enumerate the file (libchm's
// listing) then miss the first chunk's names, while look-ups by name work.

#include <cstdint>
#include <string>
#include <string_view>

namespace vessaro {

// What the directory of a help file says against what its chunks hold.
struct TChmListingChain {
    // Where the field lies in the file, and what it holds.
    std::uint64_t FieldOffset = 0;
    std::int32_t Recorded = 0;
    // The chunk the chain starts at; meaningful only when the chain is one
    // unbroken run through every listing chunk, ending where the header says.
    std::int32_t First = 0;
    bool ChainMatches = false;
    // Why the chain does not match, when it does not.
    std::string Why;
};

// Reads the file header, directory header and directory chunks from bytes
// (the file's start, at least through the directory). A file that is no
// help file or ends inside its directory raises an Exception naming
// fileName and what is missing.
TChmListingChain ReadChmListingChain(std::string_view bytes, const std::string& fileName);

enum class TChmListingMend { AlreadyRight, Mended, LeftAlone };

// Sets the field of the help file to the chunk its chain starts at, by an
// in-place write of those 4 bytes once the chain has been followed. A chain
// that does not run as expected is left as the compiler wrote it, with a
// user warning. Errors as ReadChmListingChain, or when the write fails.
TChmListingMend MendChmListingStart(const std::string& file);

}  // namespace vessaro
