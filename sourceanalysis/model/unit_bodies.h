#pragma once
// The routines and methods of a unit that can hold a body, in one fixed
// order (routine groups, then each class's method groups, each group's
// overloads in order), and what of their attached bodies a unit topic file
// showed: which of them, by place in that order, with a digest of each
// body. A unit stored the same way gives the same order, so a body shown
// by the last build is found again in a unit parsed anew.

#include <string>
#include <unordered_set>
#include <vector>

namespace vessaro {

class TOPascal_RoutineOrMethod;
class TOPascal_Unit;

std::vector<const TOPascal_RoutineOrMethod*> RoutinesAndMethodsOf(const TOPascal_Unit& unit);

// A body shown: its routine's place among RoutinesAndMethodsOf and the
// digest of the body attached to it (empty or not).
struct ShownBody {
    int place = 0;
    std::string digest;
    bool operator==(const ShownBody&) const = default;
};

// The bodies of the routines read, in order, as attached now.
std::vector<ShownBody> ShownBodiesOf(const TOPascal_Unit& unit,
                                     const std::unordered_set<const TOPascal_RoutineOrMethod*>& read);

// Whether the unit, with its bodies attached, shows each body as shown.
bool ShowsTheSameBodies(const TOPascal_Unit& unit, const std::vector<ShownBody>& shown);

}  // namespace vessaro
