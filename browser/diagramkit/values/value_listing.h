#pragma once
// A listing of a stream of tagged values, one value a line: its offset, its
// tag and its value, the values of a list indented below its start (two
// spaces a level up to 32 levels; deeper lines say their level instead).

#include <string>
#include <string_view>

namespace vessaro {

// Raises EDCValueError (tagged_values.h) at an unknown tag or a value that
// runs past the end; the listing up to there is in `listing`.
void ListTaggedValues(std::string_view bytes, std::string& listing);

}  // namespace vessaro
