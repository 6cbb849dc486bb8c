/*
 * Pairs the documented overloads of a routine or method group with those of the source model and
 * hands each pair to MatchPair. Match decides the pairs, and the merger's MatchPair moves the
 * tags, so the pairing rules stay apart from what is done with a pair.
 */
#include "sourceanalysis/unitdocs/unit_doc_overload_matching.h"

#include <algorithm>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/unitdocs/binary_unit_doc.h"

namespace vessaro {

namespace {
const char* const kUnit = "L1BinaryUnitDoc";
}  // namespace

void TqsMethodOrRoutineGroupMatching::Match(TqsUnitDoc_MethodOrRoutineGroup* unitDocGroup,
                                            TOPascal_RoutineOrMethodGroup* modelGroup) {
    QS_ASSERT(unitDocGroup != nullptr, kUnit);
    QS_ASSERT(modelGroup != nullptr, kUnit);
    if (unitDocGroup->Count() == 0 || modelGroup->Count() == 0) return;
    // One against one is paired without comparing parameters, so the docs survive a changed
    // signature.
    if (unitDocGroup->Count() == 1 && modelGroup->Count() == 1) {
        MatchPair(unitDocGroup->GetItem(0), modelGroup->GetRoutineOrMethod(0));
        return;
    }
    // Holds the overloads already served. If two items lead to the same overload, the first gives
    // its tags and the second only causes a warning.
    std::vector<const TOPascal_RoutineOrMethod*> matched;
    for (int i = 0; i < unitDocGroup->Count(); ++i) {
        TqsUnitDocItem_MethodOrRoutine* item = unitDocGroup->GetItem(i);
        TOPascal_RoutineOrMethod* overload = modelGroup->FindOverload(item->Params, true);
        if (!overload) {
            Logger().LogUserWarning("(overloaded) Method/Routine named: " + item->Name() +
                                    " with params (in unitdoc): " + item->Params +
                                    " doesn't match any method/routine signature in the current source code");
        } else if (std::find(matched.begin(), matched.end(), overload) != matched.end()) {
            Logger().LogUserWarning("(overloaded) Method/Routine named: " + overload->GetRoutineName() +
                                    " in unit: " + overload->GetUnitName() +
                                    " is matched by more than one UnitDoc method/routine");
        } else {
            matched.push_back(overload);
            MatchPair(item, overload);
        }
    }
}

void TqsMethodOrRoutineGroupDocMerger::MatchPair(TqsUnitDocItem_MethodOrRoutine* item,
                                                 TOPascal_RoutineOrMethod* overload) {
    // The item's tags are moved out to the overload, so the item may be left without them.
    item->TransferDocTagsTo(overload);
}

TqsMethodOrRoutineGroupDocMerger& GetGroupDocMerger() {
    static TqsMethodOrRoutineGroupDocMerger merger;
    return merger;
}

}  // namespace vessaro
