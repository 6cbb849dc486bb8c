/*
 * Answers whether a name stands for several overloads by counting the entries of its method or
 * routine group in one borrowed unit. Groups are looked up afresh at each call, so an answer
 * reflects the unit as it stands then. An unknown type or name counts as not overloaded.
 */
#include "sourceanalysis/model/overload_info_provider.h"

#include "foundation/base/errors.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_interface.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "L1OPascalSemantics";
}

TqsMethodIsOverloadedInfoprovider::TqsMethodIsOverloadedInfoprovider(TOPascal_Unit* unit) : unit_(unit) {
    QS_ASSERT(unit != nullptr, kUnit);
}

bool TqsMethodIsOverloadedInfoprovider::IsMethodOverloaded(const std::string& typeName,
                                                           const std::string& methodName, bool typeIsClass) {
    if (!unit_) return false;
    // The cast gives both branches a common base pointer; the conditional could not join the two
    // different pointer types by itself.
    const TOPascal_ClassOrInterface* type = typeIsClass ? static_cast<TOPascal_ClassOrInterface*>(unit_->FindClass(typeName))
                                                        : unit_->FindInterface(typeName);
    const TOPascal_MethodGroup* group = type ? type->FindMethodGroup(methodName) : nullptr;
    return group && group->Count() > 1;
}

bool TqsMethodIsOverloadedInfoprovider::IsRoutineOverloaded(const std::string& name) {
    if (!unit_) return false;
    const TOPascal_RoutineGroup* group = unit_->FindRoutineGroup(name);
    return group && group->Count() > 1;
}

void TqsMethodIsOverloadedInfoprovider::SetConnected(bool value) {
    if (value)
        RaiseInternalError("Called with value=True. This doesn't make sense.",
                           "TqsMethodIsOverloadedInfoprovider" "SetConnected");
    // The unit is not owned, so disconnect before it is freed if queries may still come.
    unit_ = nullptr;
}

}  // namespace vessaro
