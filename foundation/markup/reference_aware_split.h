#pragma once
// Lists in attribute values, such as keyword lists, split at a separator
// that may also end a character or entity reference ("&amp;", "&#59;"):
// a separator that ends a reference belongs to it.

#include <string>
#include <string_view>
#include <vector>

namespace vessaro {

// The pieces between separators, each trimmed, empty ones left out.
std::vector<std::string> SplitOutsideReferences(std::string_view text, char separator);

}  // namespace vessaro
