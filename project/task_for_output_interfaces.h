#pragma once
// A build task expanded for one output (or for the whole build), and the lists
// of them that the expansion and the ordering make. Declared here because the
// arguments and variables of a build refer to them; the classes come with the
// expansion of tasks.

#include <cstdint>
#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/components/list_base.h"

namespace vessaro {

class IQ4XComponent;
class IQ4ROutput;
class IQ4RBuildProcess_ExecuteAfterTasksForOutput;
class IQ4RBuildProcess_TasksForOutput;

class IQ4RBuildProcess_TaskForOutput : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{542CF541-C25A-11D4-990B-0080ADC83DCD}");
    virtual IntfPtr<IQ4RBuildProcess_ExecuteAfterTasksForOutput> GetPrerequisites() = 0;
    virtual IntfPtr<IQ4RBuildProcess_TasksForOutput> GetDependents() = 0;
    // The task's registry component.
    virtual IntfPtr<IQ4XComponent> GetTask() = 0;
    virtual std::string GetDisplayName() = 0;
    // Nil exactly when the task runs once per build.
    virtual IntfPtr<IQ4ROutput> GetOutput() = 0;
    // 0 once per build, 1 once per output.
    virtual std::uint8_t GetInvokeKind() = 0;
    virtual std::int32_t GetCounter() = 0;
    virtual void SetCounter(std::int32_t counter) = 0;
    virtual std::uint8_t GetStatus() = 0;
    virtual void SetStatus(std::uint8_t status) = 0;
    // The reason the task failed with while it ran (what it raised); empty
    // when it did not fail or said nothing.
    virtual std::string GetFailureText() = 0;
    virtual void SetFailureText(const std::string& text) = 0;
    virtual std::int32_t GetPercentDone() = 0;
    virtual void SetPercentDone(std::int32_t percent) = 0;
    virtual bool CanExecute() = 0;
    virtual std::int32_t GetProgressPosition() = 0;
    virtual std::int32_t GetProgressMax() = 0;
    virtual void SetProgressPosition(std::int32_t position) = 0;
    virtual void SetProgressMax(std::int32_t maximum) = 0;
    // Both let pending user-interface events run and raise EQSBreak when the
    // user asked for a break.
    virtual void IncProgressMax() = 0;
    virtual void StepProgress() = 0;
};

class IQ4RBuildProcess_TasksForOutput : public virtual IQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{D74010D0-C2DA-11D4-990C-0080ADC83DCD}");
    virtual IntfPtr<IQ4RBuildProcess_TaskForOutput> GetItem(int index) = 0;
    virtual void Add(IntfPtr<IQ4RBuildProcess_TaskForOutput> task) = 0;
    // A new task for output of the component, appended; output is nil for a
    // task that runs once per build.
    virtual IntfPtr<IQ4RBuildProcess_TaskForOutput> AddNew(IQ4XComponent* task, IQ4ROutput* output) = 0;
};

class IQ4RBuildProcess_ExecuteAfterTaskForOutput : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D74010D2-C2DA-11D4-990C-0080ADC83DCD}");
    virtual std::int32_t GetSuccessRequirement() = 0;
    virtual IntfPtr<IQ4RBuildProcess_TaskForOutput> GetTaskForOutput() = 0;
};

class IQ4RBuildProcess_ExecuteAfterTasksForOutput : public virtual IQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{D74010D1-C2DA-11D4-990C-0080ADC83DCD}");
    virtual void Add(IntfPtr<IQ4RBuildProcess_TaskForOutput> task, std::int32_t successRequirement) = 0;
    virtual IntfPtr<IQ4RBuildProcess_ExecuteAfterTaskForOutput> GetItem(int index) = 0;
};

}  // namespace vessaro
