#pragma once
// "Routine": one overload of a unit-level procedure or function.

#include <string>

#include "output/helpsource/objects/routine_or_method_object.h"

namespace vessaro {

class TOPascal_Routine;

class TQ4R_TemplatoObject_Routine : public TQ4R_TemplatoObject_RoutineOrMethod {
public:
    std::string ClassName() const override { return "TQ4R_TemplatoObject_Routine"; }

    // The current overload; nil forgets it.
    void SetRoutine(TOPascal_Routine* routine);
    TOPascal_Routine* GetRoutine() const;

    // The routine's (its group's) name; empty without one.
    std::string GetName() const override;
    // The unit of the routine's group.
    std::string GetUnitName() const override;
    std::string GetTopicID() override;
    std::string GetTopicURL() override;
    std::string ExampleTopicPrefix() const override { return "r_" + GetUnitName(); }
};

}  // namespace vessaro
