/*
 * Accepts a member only if it reaches the minimum visibility and also reports itself as included.
 */
#include "sourceanalysis/model/include_calculator.h"

#include "foundation/base/errors.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_members.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "L1OPascalSemantics";
}

bool TQ4RTrivialIncludeCalculator::IncludeProperty(const TOPascal_Property* property) {
    QS_ASSERT(property != nullptr, kUnit);
    // Relies on the enum's values rising with visibility.
    return property->Visibility >= minimum_ && property->IsIncluded();
}

bool TQ4RTrivialIncludeCalculator::IncludeMethod(const TOPascal_Method* method) {
    QS_ASSERT(method != nullptr, kUnit);
    return method->Visibility >= minimum_ && method->IsIncluded();
}

bool TQ4RTrivialIncludeCalculator::IncludeMethodGroup(const TOPascal_MethodGroup* group) {
    QS_ASSERT(group != nullptr, kUnit);
    // One overload that is visible enough admits the whole group, including its less visible
    // overloads.
    return group->HasMethodAtLeastVisible(minimum_) && group->IsIncluded();
}

bool TQ4RTrivialIncludeCalculator::IncludeEvent(const TOPascal_Event* event) {
    // An event is a property too, so the null check and both tests happen there.
    return IncludeProperty(event);
}

}  // namespace vessaro
