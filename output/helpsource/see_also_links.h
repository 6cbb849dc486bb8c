#pragma once
// The entries of a see-also tag as help source: names of the library's
// declarations become See elements, which each output links through its
// link translators (or writes as plain text where it holds no topic).

#include <string>
#include <string_view>

namespace vessaro {

class IQ4RUnitStructure;

// A content that is one name or several separated by commas (each a unit,
// a declaration of a unit, or "Owner.Member", optionally after "Unit.")
// gives one See element per name the units declare, the other names as
// written, joined by ", "; the See shows the name as written. Any other
// content is returned unchanged.
std::string SeeAlsoHelpSource(std::string_view content, const IQ4RUnitStructure& units);

}  // namespace vessaro
