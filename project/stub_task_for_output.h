/*
 * Supplies a complete but inert implementation of the task interface, so that a derived class
 * overrides just the answers it cares about. The name given at construction is its one piece of
 * state; the setters discard their values, and the getters for them keep returning zero or an
 * empty text.
 */
#pragma once
// A task for output that has a display name and answers every other
// question with nothing: sample task lists and test doubles start from it
// and override what they need.

#include <cstdint>
#include <string>
#include <utility>

#include "framework/components/component_interfaces.h"
#include "project/output_interfaces.h"
#include "project/task_for_output_interfaces.h"

namespace vessaro {

class TStubTaskForOutput : public TInterfacedObject, public virtual IQ4RBuildProcess_TaskForOutput {
public:
    explicit TStubTaskForOutput(std::string name = {}) : name_(std::move(name)) {}
    // Null, not an empty list, so code that walks the edges of such a task must check first.
    IntfPtr<IQ4RBuildProcess_ExecuteAfterTasksForOutput> GetPrerequisites() override { return nullptr; }
    IntfPtr<IQ4RBuildProcess_TasksForOutput> GetDependents() override { return nullptr; }
    IntfPtr<IQ4XComponent> GetTask() override { return nullptr; }
    std::string GetDisplayName() override { return name_; }
    IntfPtr<IQ4ROutput> GetOutput() override { return nullptr; }
    // Zero means once per build, which agrees with the null output above.
    std::uint8_t GetInvokeKind() override { return 0; }
    std::int32_t GetCounter() override { return 0; }
    void SetCounter(std::int32_t) override {}
    std::uint8_t GetStatus() override { return 0; }
    void SetStatus(std::uint8_t) override {}
    std::string GetFailureText() override { return {}; }
    void SetFailureText(const std::string&) override {}
    std::int32_t GetPercentDone() override { return 0; }
    void SetPercentDone(std::int32_t) override {}
    // The exception among the neutral answers: a stub counts as ready to run.
    bool CanExecute() override { return true; }
    std::int32_t GetProgressPosition() override { return 0; }
    std::int32_t GetProgressMax() override { return 0; }
    void SetProgressPosition(std::int32_t) override {}
    void SetProgressMax(std::int32_t) override {}
    void IncProgressMax() override {}
    // Neither lets events run nor raises a break, unlike what the interface describes for real
    // tasks.
    void StepProgress() override {}

private:
    std::string name_;
};

}  // namespace vessaro
