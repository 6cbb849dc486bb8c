// The "RoutineGroup" object: its current group and symbol.

#include "output/helpsource/objects/routine_group_object.h"

#include "foundation/base/errors.h"
#include "output/helpsource/objects/declaration_links.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";
}

TQ4R_TemplatoObject_RoutineGroup::TQ4R_TemplatoObject_RoutineGroup() { SortMembers(); }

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
    return ScratchSymbolTopicID(HelpSourceEngine(),
                                [this](TqsSymbolName& symbol) { symbol.SetAsRoutine(GetUnitName(), GetName()); });
}

std::string TQ4R_TemplatoObject_RoutineGroup::GetTopicURL() {
    return ScratchSymbolTopicURL(HelpSourceEngine(),
                                 [this](TqsSymbolName& symbol) { symbol.SetAsRoutine(GetUnitName(), GetName()); });
}

}  // namespace vessaro
