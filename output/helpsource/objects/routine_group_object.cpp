// The "RoutineGroup" object: its current group and symbol.

#include "output/helpsource/objects/routine_group_object.h"

#include "foundation/base/errors.h"
#include "output/helpsource/base_wrapper.h"
#include "output/helpsource/objects/declaration_links.h"
#include "output/helpsource/objects/routine_object.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/templato/template_parts.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {
// Presents the overloads that share one routine name. SetGroup must come first: the enumerator and
// GetUnitName assert a current group, while "FirstRoutineIsFunction" answers false without one.
// "EnumRoutines" loads the included overloads one after another into the engine's "Routine" object
// and runs the item template for each.
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";
}

TQ4R_TemplatoObject_RoutineGroup::TQ4R_TemplatoObject_RoutineGroup() {
    // The included overloads in order, through "Routine".
    RegisterEnumerator("EnumRoutines", [this](TqsCompiledTemplate& itemTemplate) {
        QS_ASSERT(group_ != nullptr, kUnit);
        TqsVessaro_TemplatoEngine& engine = HelpSourceEngine();
        TQ4R_TemplatoObject_Routine& receiver = engine.Routine();
        // Kept as a named local so that it spans the whole loop.
        const TBaseObjectScope current(engine.BaseObject(), &receiver);
        int delivered = 0;
        for (int index = 0; index < group_->RoutineCount(); ++index) {
            TOPascal_Routine* routine = group_->GetRoutine(index);
            if (!routine->IsIncluded()) continue;
            receiver.SetRoutine(routine);
            // Alternates over delivered overloads: if the first is excluded, the second gets true.
            receiver.SetIsEven(delivered % 2 == 0);
            itemTemplate.Execute();
            ++delivered;
        }
    });
    // A class function does not count.
    RegisterBooleanQuery("FirstRoutineIsFunction", [this] {
        // The tests run left to right, so an empty group never reaches GetFirstRoutine. The first
        // routine is taken whether or not it is included.
        return group_ && group_->RoutineCount() > 0 &&
               group_->GetFirstRoutine()->Kind == TOPascal_RoutineKind::Function;
    });
    SortMembers();
}

// The group is kept here with its own type and also passed to the base as the documented object;
// both must change together.
void TQ4R_TemplatoObject_RoutineGroup::SetGroup(TOPascal_RoutineGroup* group) {
    group_ = group;
    SetDocObject(group);
}

TOPascal_RoutineOrMethodGroup* TQ4R_TemplatoObject_RoutineGroup::GetGroupObject() const { return group_; }

std::string TQ4R_TemplatoObject_RoutineGroup::GetUnitName() const {
    QS_ASSERT(group_ != nullptr, kUnit);
    QS_ASSERT(group_->Unit != nullptr, kUnit);
    return group_->Unit->Name;
}

std::string TQ4R_TemplatoObject_RoutineGroup::GetTopicID() {
    // An overload in "Routine" builds its symbol with the same SetAsRoutine call from its own unit
    // and name.
    return ScratchSymbolTopicID(HelpSourceEngine(),
                                [this](TqsSymbolName& symbol) { symbol.SetAsRoutine(GetUnitName(), GetName()); });
}

std::string TQ4R_TemplatoObject_RoutineGroup::GetTopicURL() {
    return ScratchSymbolTopicURL(HelpSourceEngine(),
                                 [this](TqsSymbolName& symbol) { symbol.SetAsRoutine(GetUnitName(), GetName()); });
}

}  // namespace vessaro
