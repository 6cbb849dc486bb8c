#pragma once
// "RoutineGroup": the overloads of one unit-level procedure or function
// name.

#include <string>

#include "output/helpsource/objects/routine_or_method_group_object.h"

namespace vessaro {

class TOPascal_RoutineGroup;

class TQ4R_TemplatoObject_RoutineGroup : public TQ4R_TemplatoObject_RoutineOrMethodGroup {
public:
    TQ4R_TemplatoObject_RoutineGroup();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_RoutineGroup"; }

    // The current group; nil forgets it.
    void SetGroup(TOPascal_RoutineGroup* group);
    TOPascal_RoutineGroup* GetGroup() const { return group_; }
    TOPascal_RoutineOrMethodGroup* GetGroupObject() const override;

    // The group's unit (asserted).
    std::string GetUnitName() const override;
    std::string GetTopicID() override;
    std::string GetTopicURL() override;
    std::string ExampleTopicPrefix() const override { return "r_" + GetUnitName(); }

private:
    TOPascal_RoutineGroup* group_ = nullptr;
};

}  // namespace vessaro
