#pragma once
// The interface of a build task's instance and its base class. One instance
// per task serves every build and every output for the whole run, so a task
// keeps no state between calls: what it hands on goes through build variables.

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IQ4RBuildProcess_ExecuteTaskArgs;

class IQ4RBuildProcess_Task : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{527F4D66-C603-11D4-990F-0080ADC83DCD}");
    virtual void Execute(IQ4RBuildProcess_ExecuteTaskArgs* args) = 0;
};

// Concrete tasks (TQ4RBuildProcessTask_<name>) override Execute only.
class TQ4RBuildProcess_BaseTask : public TInterfacedObject, public virtual IQ4RBuildProcess_Task {
public:
    // Does nothing here.
    void Execute(IQ4RBuildProcess_ExecuteTaskArgs*) override {}
};

}  // namespace vessaro
