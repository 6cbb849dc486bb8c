#pragma once
// Look-up of the words of OCL source that are keywords or collection kinds.

#include <cstdint>
#include <string_view>

namespace vessaro {

// The keyword code of the word, ignoring case; false when it is none.
bool FindOCLKeyword(std::string_view word, std::uint8_t& code);
// "collection" 0, "sequence" 1, "bag" 2, "set" 3, ignoring case.
bool FindOCLCollectionKind(std::string_view word, std::uint8_t& kind);

}  // namespace vessaro
