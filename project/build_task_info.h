#pragma once
// The declaration of a build task, attached to its registry component as the
// component's information: whether it runs once per build or once per output,
// the output formats it serves, and the tasks it runs after and before.

#include <cstdint>
#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/components/list_base.h"

namespace vessaro {

class IQ4XComponent;
class IQ4XStrings;
class IQ4RBuildProcess_TaskInfo;

// Invoke kinds.
inline constexpr std::uint8_t kInvokeForEachBuild = 0;
inline constexpr std::uint8_t kInvokeForEachOutput = 1;

// An entry of an after or before list: the referenced task's component.
class IQ4RBuildProcess_ExecuteBeforeOrAfterTask : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{FF86DBA6-BD7B-11D4-9902-0080ADC83DCD}");
    virtual IntfPtr<IQ4XComponent> GetTask() = 0;
    // The referenced component's declaration; a component without one is an
    // assertion failure.
    virtual IntfPtr<IQ4RBuildProcess_TaskInfo> GetTaskInfo() = 0;
};

class IQ4RBuildProcess_ExecuteBeforeTask : public virtual IQ4RBuildProcess_ExecuteBeforeOrAfterTask {
public:
    static constexpr TGUID IID = TGUID::Parse("{FF86DBA5-BD7B-11D4-9902-0080ADC83DCD}");
};

class IQ4RBuildProcess_ExecuteAfterTask : public virtual IQ4RBuildProcess_ExecuteBeforeOrAfterTask {
public:
    static constexpr TGUID IID = TGUID::Parse("{FF86DBA7-BD7B-11D4-9902-0080ADC83DCD}");
    virtual std::int32_t GetSuccessRequirement() = 0;
};

class IQ4RBuildProcess_ExecuteBeforeTasks : public virtual IQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{FF86DBA3-BD7B-11D4-9902-0080ADC83DCD}");
    virtual IntfPtr<IQ4RBuildProcess_ExecuteBeforeTask> Add(IQ4XComponent* task) = 0;
    virtual IntfPtr<IQ4RBuildProcess_ExecuteBeforeTask> GetItem(int index) = 0;
};

class IQ4RBuildProcess_ExecuteAfterTasks : public virtual IQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{FF86DBA4-BD7B-11D4-9902-0080ADC83DCD}");
    virtual IntfPtr<IQ4RBuildProcess_ExecuteAfterTask> Add(IQ4XComponent* task, std::int32_t successRequirement) = 0;
    virtual IntfPtr<IQ4RBuildProcess_ExecuteAfterTask> GetItem(int index) = 0;
};

class IQ4RBuildProcess_TaskInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{FF86DBA1-BD7B-11D4-9902-0080ADC83DCD}");
    // Tasks that must run before this one.
    virtual IntfPtr<IQ4RBuildProcess_ExecuteAfterTasks> GetExecuteAfterTasks() = 0;
    // Tasks that must run after this one.
    virtual IntfPtr<IQ4RBuildProcess_ExecuteBeforeTasks> GetExecuteBeforeTasks() = 0;
    // The names of the output formats served, compared ignoring case.
    virtual IntfPtr<IQ4XStrings> GetFormats() = 0;
    virtual std::uint8_t GetInvokeKind() = 0;
    // True for every format when the list is empty.
    virtual bool SupportsFormat(const std::string& formatName) = 0;
};

class TQ4RBuildProcess_ExecuteBeforeOrAfterTask : public TInterfacedObject,
                                                  public virtual IQ4RBuildProcess_ExecuteBeforeOrAfterTask {
public:
    // The component must not be nil.
    explicit TQ4RBuildProcess_ExecuteBeforeOrAfterTask(IQ4XComponent* task);
    ~TQ4RBuildProcess_ExecuteBeforeOrAfterTask() override;
    IntfPtr<IQ4XComponent> GetTask() override;
    IntfPtr<IQ4RBuildProcess_TaskInfo> GetTaskInfo() override;

private:
    IntfPtr<IQ4XComponent> task_;
};

class TQ4RBuildProcess_ExecuteBeforeTask final : public TQ4RBuildProcess_ExecuteBeforeOrAfterTask,
                                                 public virtual IQ4RBuildProcess_ExecuteBeforeTask {
public:
    using TQ4RBuildProcess_ExecuteBeforeOrAfterTask::TQ4RBuildProcess_ExecuteBeforeOrAfterTask;
};

class TQ4RBuildProcess_ExecuteAfterTask final : public TQ4RBuildProcess_ExecuteBeforeOrAfterTask,
                                                public virtual IQ4RBuildProcess_ExecuteAfterTask {
public:
    TQ4RBuildProcess_ExecuteAfterTask(IQ4XComponent* task, std::int32_t successRequirement)
        : TQ4RBuildProcess_ExecuteBeforeOrAfterTask(task), successRequirement_(successRequirement) {}
    std::int32_t GetSuccessRequirement() override { return successRequirement_; }

private:
    std::int32_t successRequirement_;
};

class BuildProcessExecuteBeforeTasks final : public TQ4XListBase,
                                                  public virtual IQ4RBuildProcess_ExecuteBeforeTasks {
public:
    IntfPtr<IQ4RBuildProcess_ExecuteBeforeTask> Add(IQ4XComponent* task) override;
    IntfPtr<IQ4RBuildProcess_ExecuteBeforeTask> GetItem(int index) override;
};

class BuildProcessExecuteAfterTasks final : public TQ4XListBase,
                                                 public virtual IQ4RBuildProcess_ExecuteAfterTasks {
public:
    IntfPtr<IQ4RBuildProcess_ExecuteAfterTask> Add(IQ4XComponent* task, std::int32_t successRequirement) override;
    IntfPtr<IQ4RBuildProcess_ExecuteAfterTask> GetItem(int index) override;
};

class TQ4RBuildProcess_TaskInfo final : public TInterfacedObject, public virtual IQ4RBuildProcess_TaskInfo {
public:
    // The three lists start empty; the invoke kind never changes.
    explicit TQ4RBuildProcess_TaskInfo(std::uint8_t invokeKind);
    ~TQ4RBuildProcess_TaskInfo() override;

    IntfPtr<IQ4RBuildProcess_ExecuteAfterTasks> GetExecuteAfterTasks() override;
    IntfPtr<IQ4RBuildProcess_ExecuteBeforeTasks> GetExecuteBeforeTasks() override;
    IntfPtr<IQ4XStrings> GetFormats() override;
    std::uint8_t GetInvokeKind() override { return invokeKind_; }
    bool SupportsFormat(const std::string& formatName) override;

private:
    IntfPtr<IQ4RBuildProcess_ExecuteAfterTasks> executeAfter_;
    IntfPtr<IQ4RBuildProcess_ExecuteBeforeTasks> executeBefore_;
    IntfPtr<IQ4XStrings> formats_;
    std::uint8_t invokeKind_;
};

}  // namespace vessaro
