// The bodies of a unit's routines and methods, and which of them were shown.

#include "sourceanalysis/model/unit_bodies.h"

#include "foundation/base/digest128.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_routines.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

namespace {

// Hashing the text keeps the record of a shown body small; an empty body has a digest too and is
// compared like any other.
std::string BodyDigest(const std::string& body) {
    Digest128 digest;
    digest.Add(body);
    return digest.Text();
}

void AddOverloads(const TOPascal_RoutineOrMethodGroup& group, std::vector<const TOPascal_RoutineOrMethod*>& all) {
    for (int i = 0; i < group.Count(); ++i) all.push_back(group.GetRoutineOrMethod(i));
}

}  // namespace

// With routine groups of two and one overloads, those take places 0 to 2 and the first class
// method takes place 3. Stored places depend on this order, so changing it makes them point at
// other bodies. Methods of interfaces are left out.
std::vector<const TOPascal_RoutineOrMethod*> RoutinesAndMethodsOf(const TOPascal_Unit& unit) {
    std::vector<const TOPascal_RoutineOrMethod*> all;
    for (int i = 0; i < unit.RoutineGroupCount(); ++i) AddOverloads(*unit.GetRoutineGroup(i), all);
    for (int i = 0; i < unit.ClassCount(); ++i) {
        const TOPascal_Class& owner = *unit.GetClass(i);
        for (int j = 0; j < owner.MethodGroupCount(); ++j) AddOverloads(*owner.GetMethodGroup(j), all);
    }
    return all;
}

std::vector<ShownBody> ShownBodiesOf(const TOPascal_Unit& unit,
                                     const std::unordered_set<const TOPascal_RoutineOrMethod*>& read) {
    std::vector<ShownBody> shown;
    if (read.empty()) return shown;
    const std::vector<const TOPascal_RoutineOrMethod*> all = RoutinesAndMethodsOf(unit);
    // Walking the full list instead of the set gives ascending places, since an unordered set has
    // no order to rely on.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (read.contains(all[i])) shown.push_back({static_cast<int>(i), BodyDigest(all[i]->Body)});
    return shown;
}

bool ShowsTheSameBodies(const TOPascal_Unit& unit, const std::vector<ShownBody>& shown) {
    if (shown.empty()) return true;
    const std::vector<const TOPascal_RoutineOrMethod*> all = RoutinesAndMethodsOf(unit);
    // A unit parsed anew may have fewer routines: with five, place 5 is out of range and gives
    // false before the list is indexed. Bodies that were not shown are not compared, so changes to
    // them alone leave the answer true.
    for (const ShownBody& body : shown)
        if (body.place < 0 || static_cast<std::size_t>(body.place) >= all.size() ||
            BodyDigest(all[static_cast<std::size_t>(body.place)]->Body) != body.digest)
            return false;
    return true;
}

}  // namespace vessaro
