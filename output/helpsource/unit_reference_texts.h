#pragma once
// The texts of a unit's uses and used-by lists in its dependency topic:
// each reference a See link to its unit, starred when the unit structure
// did not make it, bold when it stands in the interface section; and the
// plain lists of See links a unit's own topic shows.

#include <string>

namespace vessaro {

class TOPascal_UnitReference;
class TOPascal_UnitReferences;

// <See Unit="Name">, then "*" when not linked; wrapped in <B>...</B> for an
// interface use.
std::string UnitReferenceText(const TOPascal_UnitReference& reference);
// The references' texts joined by ", "; empty for no reference.
std::string UnitReferencesText(const TOPascal_UnitReferences& references);
// <See Unit="Name"/> of each reference (with interfaceOnly, of those in the
// interface section), joined by ", "; empty for none.
std::string UnitLinksText(const TOPascal_UnitReferences& references, bool interfaceOnly);

}  // namespace vessaro
