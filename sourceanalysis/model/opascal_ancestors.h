#pragma once
// Walking the ancestors of a class or interface. Bad source can declare a
// cycle of ancestors; a walk stops at a type it has already visited and
// logs a user warning naming the type it started from.

#include <functional>
#include <unordered_set>

namespace vessaro {

class TOPascal_ClassOrInterface;

// One step up the chain; null at its end.
using TOPascal_AncestorStep = std::function<const TOPascal_ClassOrInterface*(const TOPascal_ClassOrInterface&)>;

// The linked ancestor (across units, once the unit structure has linked it).
const TOPascal_ClassOrInterface* LinkedAncestor(const TOPascal_ClassOrInterface& type);
// The ancestor of that name declared in the type's own unit: a class for a
// class, an interface for an interface.
const TOPascal_ClassOrInterface* AncestorInUnit(const TOPascal_ClassOrInterface& type);

class TOPascal_AncestorWalk {
public:
    explicit TOPascal_AncestorWalk(const TOPascal_ClassOrInterface& start,
                                   TOPascal_AncestorStep step = LinkedAncestor);

    // The start until Next moves on.
    const TOPascal_ClassOrInterface& Current() const { return *current_; }
    // Moves to the next ancestor; false at the end of the chain, and at a
    // type visited before (with the warning).
    bool Next();
    bool StoppedAtCycle() const { return stoppedAtCycle_; }

private:
    const TOPascal_ClassOrInterface& start_;
    const TOPascal_ClassOrInterface* current_;
    TOPascal_AncestorStep step_;
    std::unordered_set<const TOPascal_ClassOrInterface*> visited_;
    bool stoppedAtCycle_ = false;
};

}  // namespace vessaro
