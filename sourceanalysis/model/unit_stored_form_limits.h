#pragma once
// Whether a parsed unit fits the stored forms of the unit cache and the
// run-time database, whose lists count their items in 16 bits.

#include <string>

namespace vessaro {

class TOPascal_Unit;

// The first list of the unit holding more than kMaxMediumListCount items,
// described for a message ("70000 constants", "70000 properties of the
// class TBig"); empty when every list fits. The lists are the unit's
// declarations of each kind and its uses clauses, the members of each
// kind of its classes and interfaces, and the overloads of one name.
std::string UnitListBeyondStoredForm(const TOPascal_Unit& unit);

}  // namespace vessaro
