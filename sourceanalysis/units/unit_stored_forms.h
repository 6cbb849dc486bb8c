#pragma once
// A parsed unit in the two forms its cache record keeps, made once wherever
// the unit was parsed (a work thread parsing ahead makes them there, so the
// parse's own thread only hands the bytes to the cache).

#include <optional>
#include <string>

namespace vessaro {

class TOPascal_Unit;

struct UnitStoredForms {
    std::string withoutBodies;                // the record's "Interface"
    std::optional<std::string> bodies;        // its "Implementation"; none: null
};

// The unit written as the cache stores it.
UnitStoredForms StoredFormsOf(TOPascal_Unit& unit);

}  // namespace vessaro
