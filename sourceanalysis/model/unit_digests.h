#pragma once
// Digests of a unit as its topic files see it, taken once its doc tags are
// complete (unit docs merged, property docs inherited): its declarations,
// with what of its doc tags reaches the pages of other declarations (hidden
// or not, categories, custom topic ids, components, and all the tags of a
// declaration the category system lists); its own doc tags; and
// the doc tags of each of its declarations (a class with all its members,
// a routine, a type), in order. A unit whose declarations digest stands
// changed only in what the pages that read the changed doc tags show.

#include <string>
#include <vector>

namespace vessaro {

class TOPascal_Unit;
class TqsPersistentObject;

struct UnitDigests {
    std::string declarations;
    std::string docTags;
    std::vector<std::string> declarationDocTags;
    bool operator==(const UnitDigests&) const = default;
};

// Empty digests when the unit cannot be written (they then match nothing).
// declarations, when given, receives the unit's declarations in the order
// of declarationDocTags.
UnitDigests DigestUnit(TOPascal_Unit& unit, std::vector<const TqsPersistentObject*>* declarations = nullptr);

}  // namespace vessaro
