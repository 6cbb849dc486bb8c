#pragma once
// The executors of a build's ordered task list. The outer one resets every
// task and hands the list to the inner one, which shows the tasks in a
// progress view, makes the build variables, runs each task that may run and
// marks its row by the outcome.

#include <functional>

#include "project/tasks/build_progress_view.h"
#include "project/task_for_output_interfaces.h"

namespace vessaro {

class IQ4XComponent;
class IQ4RBuildProcess_ExecuteTaskArgs;
class IQ4RBuildProcess_Task;
class IQ4RBuildProcess_TaskListExecutorArgs;
class IQ4RBuildProcess_Variables_Internal;
class IQ4XStatusReporter;

class IQ4RBuildProcess_TaskListExecutor_Inner : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{527F4D65-C603-11D4-990F-0080ADC83DCD}");
    // Runs the list. A user break (EQSBreak) and a build abort (EAbort) end
    // the run and are passed on to the caller.
    virtual void Execute(IQ4RBuildProcess_TaskListExecutorArgs* args) = 0;
};

class IQ4RBuildProcess_TaskListExecutor_Outer : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{527F4D64-C603-11D4-990F-0080ADC83DCD}");
    virtual void Execute(IQ4RBuildProcess_TaskListExecutorArgs* args, IQ4RBuildProcess_TaskListExecutor_Inner* inner) = 0;
};

class TQ4RBuildProcess_TaskListExecutor_Outer final : public TInterfacedObject,
                                                      public virtual IQ4RBuildProcess_TaskListExecutor_Outer {
public:
    // Sets every task's percent done and status to 0, then runs the inner one.
    void Execute(IQ4RBuildProcess_TaskListExecutorArgs* args, IQ4RBuildProcess_TaskListExecutor_Inner* inner) override;
};

// Where a task's code comes from: by default its component's active instance.
using TBuildTaskInstanceResolver = std::function<IntfPtr<IQ4RBuildProcess_Task>(IQ4XComponent&)>;

class TQ4RBuildProcess_TaskListExecutor_Inner final : public TInterfacedObject,
                                                      public virtual IQ4RBuildProcess_TaskListExecutor_Inner {
public:
    // The view maker must be set; an empty resolver takes the components'
    // active instances.
    explicit TQ4RBuildProcess_TaskListExecutor_Inner(TBuildProgressViewMaker makeView,
                                                     TBuildTaskInstanceResolver resolveInstance = nullptr);
    void Execute(IQ4RBuildProcess_TaskListExecutorArgs* args) override;
    // The GUI puts its progress window here.
    void SetViewMaker(TBuildProgressViewMaker makeView);

private:
    void Run(IQ4RBuildProcess_TaskListExecutorArgs& args, IBuildProgressView& view);
    void ExecuteTask(IQ4RBuildProcess_TaskForOutput& task, IQ4RBuildProcess_ExecuteTaskArgs& taskArgs,
                     IQ4RBuildProcess_Variables_Internal& variables, IQ4XStatusReporter& reporter);
    IntfPtr<IQ4RBuildProcess_Task> InstanceOf(IQ4RBuildProcess_TaskForOutput& task);

    TBuildProgressViewMaker makeView_;
    TBuildTaskInstanceResolver resolveInstance_;
};

// The row icon of a task that had its turn: by its status and percent done.
TTaskRowIcon IconForTask(IQ4RBuildProcess_TaskForOutput& task);

}  // namespace vessaro
