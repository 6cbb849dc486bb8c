#pragma once
// Where a declaration stands in the interface section of a unit's source,
// for messages about it: found by the words of the source (comments and
// strings passed over), not by parsing it again.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vessaro {

// "FILE:LINE:COLUMN" (from 1) of the name of a unit-level declaration (a
// name followed by "=", ":" or "," outside brackets) or, with an owner, of a
// member the owner's declaration lists after "procedure", "function",
// "constructor", "destructor" or "property". The file alone when the name
// is not found or the file cannot be read.
std::string DeclarationPlace(const std::string& fileName, std::string_view owner, std::string_view name);

// The places of several declarations of one file (an owner, empty for a
// unit-level name, and a name each), as DeclarationPlace gives them, with
// the file read and its words gone through once.
using OwnerAndName = std::pair<std::string_view, std::string_view>;
std::vector<std::string> DeclarationPlaces(const std::string& fileName, const std::vector<OwnerAndName>& declarations);

}  // namespace vessaro
