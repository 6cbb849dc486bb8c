#pragma once
// What the "Routine", "Method" and "AncestorMethod" objects share: one
// overload of a routine or method as the current item, with the queries of
// its kind, parameters, result and implementation.

#include <string>

#include "output/helpsource/documented_object_base.h"

namespace vessaro {

class TOPascal_RoutineOrMethod;

class TQ4R_TemplatoObject_RoutineOrMethod : public TQ4R_TemplatoObject_Base {
public:
    // Registers "Type", "Parameters", "ResultType", "Implementation",
    // "Index", "IsFunction" and "HasImplementation"; without a current
    // item the texts are empty and the answers false.
    TQ4R_TemplatoObject_RoutineOrMethod();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_RoutineOrMethod"; }

    TOPascal_RoutineOrMethod* GetRoutineOrMethod() const { return routineOrMethod_; }
    // The body attached to the current item; empty without one.
    virtual std::string GetImplementation() const;

protected:
    // Keeps the overload (may be nil) and its documentation.
    void SetRoutineOrMethod(TOPascal_RoutineOrMethod* routineOrMethod);

private:
    TOPascal_RoutineOrMethod* routineOrMethod_ = nullptr;
};

}  // namespace vessaro
