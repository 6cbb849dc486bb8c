#pragma once
// The argument objects of a build: what the task-list executors receive (with
// the task list) and what every task receives (with the current task). Every
// argument object of a build shares the build's variables, and releases their
// per-output values when it dies.

#include <cstdint>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IQ4XStatusReporter;
class IQ4ROutputs_ReadOnly;
class IQ4RBuildProcess_TaskForOutput;
class IQ4RBuildProcess_TasksForOutput;
class IQ4RBuildProcess_Variables;
class IqsProcessingMessages;
class IVessaroProject;

// Build depths.
inline constexpr std::uint8_t kBuildDepthDeep = 0;
inline constexpr std::uint8_t kBuildDepthNormal = 1;
inline constexpr std::uint8_t kBuildDepthShallow = 2;

class IQ4RBuildProcess_BuildProcessArgs : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{527F4D6B-C603-11D4-990F-0080ADC83DCD}");
    virtual IntfPtr<IVessaroProject> GetProject() = 0;
    virtual std::uint8_t GetBuildDepth() = 0;
    virtual IntfPtr<IQ4ROutputs_ReadOnly> GetOutputs() = 0;
    virtual IntfPtr<IQ4RBuildProcess_Variables> GetVariables() = 0;
    virtual IntfPtr<IqsProcessingMessages> GetMessages() = 0;
    // Nil until an executor sets it.
    virtual IntfPtr<IQ4XStatusReporter> GetStatusReporter() = 0;
    virtual void SetStatusReporter(IntfPtr<IQ4XStatusReporter> reporter) = 0;
};

class IQ4RBuildProcess_TaskListExecutorArgs : public virtual IQ4RBuildProcess_BuildProcessArgs {
public:
    static constexpr TGUID IID = TGUID::Parse("{0FFE9CFA-1EDE-47F5-8328-EF9D43C5CA83}");
    virtual IntfPtr<IQ4RBuildProcess_TasksForOutput> GetTasks() = 0;
};

class IQ4RBuildProcess_ExecuteTaskArgs : public virtual IQ4RBuildProcess_BuildProcessArgs {
public:
    static constexpr TGUID IID = TGUID::Parse("{527F4D69-C603-11D4-990F-0080ADC83DCD}");
    // Nil between tasks.
    virtual IntfPtr<IQ4RBuildProcess_TaskForOutput> GetCurrentTask() = 0;
};

// For the inner executor alone.
class IQ4RBuildProcess_ExecuteTaskArg_Internal : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{47190EF5-D3CC-4246-B837-7D9DD5E56E4A}");
    virtual void SetCurrentTask(IntfPtr<IQ4RBuildProcess_TaskForOutput> task) = 0;
};

class TQ4RBuildProcess_BuildProcessArgs : public TInterfacedObject,
                                          public virtual IQ4RBuildProcess_BuildProcessArgs {
public:
    IntfPtr<IVessaroProject> GetProject() override;
    std::uint8_t GetBuildDepth() override { return buildDepth_; }
    IntfPtr<IQ4ROutputs_ReadOnly> GetOutputs() override;
    IntfPtr<IQ4RBuildProcess_Variables> GetVariables() override;
    IntfPtr<IqsProcessingMessages> GetMessages() override;
    IntfPtr<IQ4XStatusReporter> GetStatusReporter() override;
    void SetStatusReporter(IntfPtr<IQ4XStatusReporter> reporter) override;

protected:
    // Project, outputs, variables and messages must not be nil.
    TQ4RBuildProcess_BuildProcessArgs(IntfPtr<IVessaroProject> project, std::uint8_t buildDepth,
                                      IntfPtr<IQ4ROutputs_ReadOnly> outputs,
                                      IntfPtr<IQ4RBuildProcess_Variables> variables,
                                      IntfPtr<IqsProcessingMessages> messages,
                                      IntfPtr<IQ4XStatusReporter> statusReporter);
    // Releases the per-output values of the build's variables, then drops them.
    ~TQ4RBuildProcess_BuildProcessArgs() override;

private:
    IntfPtr<IVessaroProject> project_;
    std::uint8_t buildDepth_;
    IntfPtr<IQ4ROutputs_ReadOnly> outputs_;
    IntfPtr<IQ4RBuildProcess_Variables> variables_;
    IntfPtr<IQ4XStatusReporter> statusReporter_;
    IntfPtr<IqsProcessingMessages> messages_;
};

class TQ4RBuildProcess_TaskListExecutorArgs final : public TQ4RBuildProcess_BuildProcessArgs,
                                                    public virtual IQ4RBuildProcess_TaskListExecutorArgs {
public:
    // Makes new, empty variables for this build. The task list must not be nil.
    TQ4RBuildProcess_TaskListExecutorArgs(IntfPtr<IVessaroProject> project, IntfPtr<IQ4ROutputs_ReadOnly> outputs,
                                          IntfPtr<IqsProcessingMessages> messages,
                                          IntfPtr<IQ4RBuildProcess_TasksForOutput> tasks, std::uint8_t buildDepth);
    ~TQ4RBuildProcess_TaskListExecutorArgs() override;
    IntfPtr<IQ4RBuildProcess_TasksForOutput> GetTasks() override;

private:
    IntfPtr<IQ4RBuildProcess_TasksForOutput> tasks_;
};

class TQ4RBuildProcess_ExecuteTaskArgs final : public TQ4RBuildProcess_BuildProcessArgs,
                                               public virtual IQ4RBuildProcess_ExecuteTaskArgs,
                                               public virtual IQ4RBuildProcess_ExecuteTaskArg_Internal {
public:
    // Takes the parent's build depth, outputs, variables, messages and
    // project, and the status reporter the parent holds now.
    explicit TQ4RBuildProcess_ExecuteTaskArgs(IQ4RBuildProcess_TaskListExecutorArgs* parent);
    ~TQ4RBuildProcess_ExecuteTaskArgs() override;
    IntfPtr<IQ4RBuildProcess_TaskForOutput> GetCurrentTask() override;
    void SetCurrentTask(IntfPtr<IQ4RBuildProcess_TaskForOutput> task) override;
    // The parent's ordered task list: a task may ask what runs after it.
    IntfPtr<IQ4RBuildProcess_TasksForOutput> GetTaskList() const;

private:
    explicit TQ4RBuildProcess_ExecuteTaskArgs(IQ4RBuildProcess_TaskListExecutorArgs& parent);

    IntfPtr<IQ4RBuildProcess_TaskForOutput> currentTask_;
    IntfPtr<IQ4RBuildProcess_TasksForOutput> tasks_;
};

}  // namespace vessaro
