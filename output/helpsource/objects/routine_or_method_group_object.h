#pragma once
// What the "RoutineGroup" and "MethodGroup" objects share: all overloads
// of one name as the current item.

#include <string>

#include "output/helpsource/documented_object_base.h"

namespace vessaro {

class TOPascal_RoutineOrMethodGroup;

class TQ4R_TemplatoObject_RoutineOrMethodGroup : public TQ4R_TemplatoObject_Base {
public:
    std::string ClassName() const override { return "TQ4R_TemplatoObject_RoutineOrMethodGroup"; }

    // The current group; nil without one.
    virtual TOPascal_RoutineOrMethodGroup* GetGroupObject() const = 0;
    // The group's name; empty without one.
    std::string GetName() const override;
    // The group has more than one overload.
    bool IsOverloaded() const override;
};

}  // namespace vessaro
