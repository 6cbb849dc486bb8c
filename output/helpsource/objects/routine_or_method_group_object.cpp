// Name and overloading of a routine or method group.

#include "output/helpsource/objects/routine_or_method_group_object.h"

#include "sourceanalysis/model/opascal_groups.h"

namespace vessaro {

std::string TQ4R_TemplatoObject_RoutineOrMethodGroup::GetName() const {
    const TOPascal_RoutineOrMethodGroup* group = GetGroupObject();
    return group ? group->Name : std::string();
}

bool TQ4R_TemplatoObject_RoutineOrMethodGroup::IsOverloaded() const {
    const TOPascal_RoutineOrMethodGroup* group = GetGroupObject();
    return group && group->Count() > 1;
}

}  // namespace vessaro
