#pragma once
// Matching the overload items of a unit-doc routine or method group to the
// overloads of the model group of the same name.

#include "foundation/base/object.h"

namespace vessaro {

class TOPascal_RoutineOrMethod;
class TOPascal_RoutineOrMethodGroup;
class TqsUnitDocItem_MethodOrRoutine;
class TqsUnitDoc_MethodOrRoutineGroup;

class TqsMethodOrRoutineGroupMatching : public TObject {
public:
    // Both groups must be given; nothing happens when either is empty. One
    // item and one overload are paired; otherwise every item, in order, is
    // paired with the model overload found by its Params, with a user
    // warning for an item that finds none and for an overload found twice.
    // Keeps nothing between calls: the threads merging units share the
    // process-wide merger.
    void Match(TqsUnitDoc_MethodOrRoutineGroup* unitDocGroup, TOPascal_RoutineOrMethodGroup* modelGroup);

protected:
    virtual void MatchPair(TqsUnitDocItem_MethodOrRoutine* item, TOPascal_RoutineOrMethod* overload) = 0;
};

// Pairs by giving the item's tags to the overload.
class TqsMethodOrRoutineGroupDocMerger : public TqsMethodOrRoutineGroupMatching {
protected:
    void MatchPair(TqsUnitDocItem_MethodOrRoutine* item, TOPascal_RoutineOrMethod* overload) override;
};

// The process-wide merger.
TqsMethodOrRoutineGroupDocMerger& GetGroupDocMerger();

}  // namespace vessaro
