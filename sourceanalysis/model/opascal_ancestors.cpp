/*
 * Climbs from a class or interface to its ancestors one step at a time, with a step function
 * deciding how the next type is found. The walk remembers the types it has met by address, so a
 * chain that loops ends with a warning instead of running forever.
 */
#include "sourceanalysis/model/opascal_ancestors.h"

#include "foundation/logging/logger.h"
#include "sourceanalysis/model/opascal_class_or_interface.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

const TOPascal_ClassOrInterface* LinkedAncestor(const TOPascal_ClassOrInterface& type) { return type.GetAncestor(); }

const TOPascal_ClassOrInterface* AncestorInUnit(const TOPascal_ClassOrInterface& type) {
    const TOPascal_Unit* unit = type.GetUnit();
    if (!unit || type.AncestorName.empty()) return nullptr;
    if (type.IsClass()) return unit->FindClass(type.AncestorName);
    return unit->FindInterface(type.AncestorName);
}

TOPascal_AncestorWalk::TOPascal_AncestorWalk(const TOPascal_ClassOrInterface& start, TOPascal_AncestorStep step)
    : start_(start), current_(&start), step_(std::move(step)) {
    // The start counts as visited, so A, B, A stops at the second A.
    visited_.insert(&start);
}

bool TOPascal_AncestorWalk::Next() {
    if (stoppedAtCycle_) return false;
    const TOPascal_ClassOrInterface* next = step_(*current_);
    // Current stays on the last type reached, which GetAncestors reads after its loop.
    if (!next) return false;
    if (!visited_.insert(next).second) {
        stoppedAtCycle_ = true;
        Logger().LogUserWarning("The ancestors of " + start_.Name + " form a cycle at " + next->Name +
                                "; the walk up the ancestors stops there.");
        return false;
    }
    current_ = next;
    return true;
}

}  // namespace vessaro
