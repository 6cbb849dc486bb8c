#pragma once
// The linear order of a build's expanded tasks: every task after the tasks
// it depends on, found depth first (a task is placed the moment the last task
// before it is placed).

#include "project/task_for_output_interfaces.h"

namespace vessaro {

class IQ4RBuildProcess_TaskLinearizer : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D74010D4-C2DA-11D4-990C-0080ADC83DCD}");
    // Appends every task of the expanded list to the empty result in run
    // order. Tasks on a cycle can never be placed: the exception "Found a
    // cyclic dependency between buildtasks. ..." names two of them.
    virtual void Linearize(IQ4RBuildProcess_TasksForOutput* tasks, IQ4RBuildProcess_TasksForOutput* result) = 0;
};

class TQ4RBuildProcess_TaskLinearizer final : public TInterfacedObject,
                                              public virtual IQ4RBuildProcess_TaskLinearizer {
public:
    void Linearize(IQ4RBuildProcess_TasksForOutput* tasks, IQ4RBuildProcess_TasksForOutput* result) override;

private:
    void Place(IQ4RBuildProcess_TaskForOutput& task);
    // Raises the cycle text for a cycle among the tasks left unplaced.
    [[noreturn]] void RaiseCycle(IQ4RBuildProcess_TasksForOutput& tasks);

    // Set for one call only.
    IQ4RBuildProcess_TasksForOutput* result_ = nullptr;
};

}  // namespace vessaro
