// A directory resource package made of the input's named files (the first
// "Fuzz.components"), loaded as the program loads its packages, each file
// handed to its resource loader.

#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/markup_fuzzing.h"
#include "fuzz/resource_fuzzing.h"

namespace vessaro::fuzz {

int ResourceFiles(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string_view text = AsText(data, size);
    if (TooManyTagOpeners(text, kMaxMarkupTagOpeners)) return 0;
    const std::string directory = ScratchDirectory() + "/Files.Q4X";
    std::filesystem::remove_all(directory);
    std::filesystem::create_directory(directory);
    for (const auto& [name, contents] : SplitNamedFiles(text, "Fuzz.components"))
        WriteScratchFile("Files.Q4X/" + name, contents);
    LoadResourcePackage(directory);
    return 0;
}

}  // namespace vessaro::fuzz
