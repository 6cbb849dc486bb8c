#pragma once
// A build task expanded for one output (or once for the build): its edges to
// other expanded tasks, its place in the ordering, and its status and
// progress while it runs; and the lists of such tasks.

#include <cstdint>
#include <string>

#include "project/output_interfaces.h"
#include "project/task_for_output_interfaces.h"

namespace vessaro {

class IQ4RBuildProcess_TaskInfo;

// Task statuses.
inline constexpr std::uint8_t kTaskStatusReset = 0;
inline constexpr std::uint8_t kTaskStatusRunning = 1;
inline constexpr std::uint8_t kTaskStatusDone = 2;
inline constexpr std::uint8_t kTaskStatusAbortBuild = 4;
inline constexpr std::uint8_t kTaskStatusFailed = 5;
inline constexpr std::uint8_t kTaskStatusSucceeded = 6;
// Not run: the folder of its output was refused before the build ran.
inline constexpr std::uint8_t kTaskStatusSkipped = 7;

class TQ4RBuildProcess_TaskForOutput final : public TInterfacedObject,
                                             public virtual IQ4RBuildProcess_TaskForOutput {
public:
    // The component must carry a task info (assertion); the output is nil
    // exactly for a task that runs once per build.
    TQ4RBuildProcess_TaskForOutput(IntfPtr<IQ4XComponent> task, IntfPtr<IQ4ROutput> output);
    ~TQ4RBuildProcess_TaskForOutput() override;

    IntfPtr<IQ4RBuildProcess_ExecuteAfterTasksForOutput> GetPrerequisites() override;
    IntfPtr<IQ4RBuildProcess_TasksForOutput> GetDependents() override;
    IntfPtr<IQ4XComponent> GetTask() override { return task_; }
    // The caption, with " (" + output name + ")" for a per-output task.
    std::string GetDisplayName() override;
    IntfPtr<IQ4ROutput> GetOutput() override { return output_; }
    std::uint8_t GetInvokeKind() override { return invokeKind_; }
    std::int32_t GetCounter() override { return counter_; }
    void SetCounter(std::int32_t counter) override { counter_ = counter; }
    std::uint8_t GetStatus() override { return status_; }
    void SetStatus(std::uint8_t status) override { status_ = status; }
    std::string GetFailureText() override { return failureText_; }
    void SetFailureText(const std::string& text) override { failureText_ = text; }
    // The stored percent, or (when it is -1) the share of the progress done:
    // 100 while nothing was counted.
    std::int32_t GetPercentDone() override;
    void SetPercentDone(std::int32_t percent) override { percentDone_ = percent; }
    // Every prerequisite allows the task: it succeeded (status 6), or it is
    // done (status 2) with at least the percent its requirement asks; any
    // other outcome allows it only when the requirement is 0 or less.
    bool CanExecute() override;
    std::int32_t GetProgressPosition() override { return progressPosition_; }
    std::int32_t GetProgressMax() override { return progressMax_; }
    void SetProgressPosition(std::int32_t position) override { progressPosition_ = position; }
    void SetProgressMax(std::int32_t maximum) override { progressMax_ = maximum; }
    void IncProgressMax() override;
    void StepProgress() override;

    // Drops the edges, which tie the tasks of one build into cycles.
    void ReleaseEdges();

private:
    IntfPtr<IQ4XComponent> task_;
    IntfPtr<IQ4ROutput> output_;
    IntfPtr<IQ4RBuildProcess_ExecuteAfterTasksForOutput> prerequisites_;
    IntfPtr<IQ4RBuildProcess_TasksForOutput> dependents_;
    std::uint8_t invokeKind_;
    std::int32_t counter_ = 0;
    std::uint8_t status_ = kTaskStatusReset;
    std::string failureText_;
    std::int32_t percentDone_ = -1;
    std::int32_t progressPosition_ = 0;
    std::int32_t progressMax_ = 0;
};

// A list of tasks for output in insertion order. The edges of a build's
// tasks tie them into cycles: the owner of the expanded list breaks them with
// DeepRelease when the build is over.
class TQ4RBuildProcess_TasksForOutput final : public TQ4XListBase, public virtual IQ4RBuildProcess_TasksForOutput {
public:
    IntfPtr<IQ4RBuildProcess_TaskForOutput> GetItem(int index) override;
    void Add(IntfPtr<IQ4RBuildProcess_TaskForOutput> task) override;
    IntfPtr<IQ4RBuildProcess_TaskForOutput> AddNew(IQ4XComponent* task, IQ4ROutput* output) override;
    // Drops the edges of every task, then empties the list.
    void DeepRelease() override;
};

class TQ4RBuildProcess_ExecuteAfterTaskForOutput final : public TInterfacedObject,
                                                         public virtual IQ4RBuildProcess_ExecuteAfterTaskForOutput {
public:
    TQ4RBuildProcess_ExecuteAfterTaskForOutput(IntfPtr<IQ4RBuildProcess_TaskForOutput> task,
                                               std::int32_t successRequirement);
    std::int32_t GetSuccessRequirement() override { return successRequirement_; }
    IntfPtr<IQ4RBuildProcess_TaskForOutput> GetTaskForOutput() override { return task_; }

private:
    std::int32_t successRequirement_;
    IntfPtr<IQ4RBuildProcess_TaskForOutput> task_;
};

class TQ4RBuildProcess_ExecuteAfterTasksForOutput final : public TQ4XListBase,
                                                          public virtual IQ4RBuildProcess_ExecuteAfterTasksForOutput {
public:
    void Add(IntfPtr<IQ4RBuildProcess_TaskForOutput> task, std::int32_t successRequirement) override;
    IntfPtr<IQ4RBuildProcess_ExecuteAfterTaskForOutput> GetItem(int index) override;
};

// The key of a task for output in one expansion: the component's name, "@",
// and the output's id or "ForEachBuild".
std::string TaskForOutputKey(IQ4XComponent& task, IQ4ROutput* output);

// The task info of a component; an assertion failure without one.
IntfPtr<IQ4RBuildProcess_TaskInfo> MustGetTaskInfo(IQ4XComponent& task);

}  // namespace vessaro
