// The sample task list.

#include "project/qt/sample_tasks.h"

#include <string>

#include "framework/components/component_interfaces.h"
#include "project/tasks/task_for_output.h"

namespace vessaro {

namespace {

// A task that has a display name and nothing more.
class TSampleTask final : public TInterfacedObject, public virtual IQ4RBuildProcess_TaskForOutput {
public:
    explicit TSampleTask(std::string name) : name_(std::move(name)) {}
    IntfPtr<IQ4RBuildProcess_ExecuteAfterTasksForOutput> GetPrerequisites() override { return nullptr; }
    IntfPtr<IQ4RBuildProcess_TasksForOutput> GetDependents() override { return nullptr; }
    IntfPtr<IQ4XComponent> GetTask() override { return nullptr; }
    std::string GetDisplayName() override { return name_; }
    IntfPtr<IQ4ROutput> GetOutput() override { return nullptr; }
    std::uint8_t GetInvokeKind() override { return 0; }
    std::int32_t GetCounter() override { return 0; }
    void SetCounter(std::int32_t) override {}
    std::uint8_t GetStatus() override { return 0; }
    void SetStatus(std::uint8_t) override {}
    std::int32_t GetPercentDone() override { return 0; }
    void SetPercentDone(std::int32_t) override {}
    bool CanExecute() override { return true; }
    std::int32_t GetProgressPosition() override { return 0; }
    std::int32_t GetProgressMax() override { return 0; }
    void SetProgressPosition(std::int32_t) override {}
    void SetProgressMax(std::int32_t) override {}
    void IncProgressMax() override {}
    void StepProgress() override {}

private:
    std::string name_;
};

}  // namespace

IntfPtr<IQ4RBuildProcess_TasksForOutput> SampleTaskList() {
    const IntfPtr<TQ4RBuildProcess_TasksForOutput> tasks(new TQ4RBuildProcess_TasksForOutput);
    for (const char* name : {"Parse Units", "Build Unit Structure", "Unit Topic Files (HTML)", "Topic Structure (HTML)",
                             "HTML Files (HTML)", "Compile Help (HTML)"})
        tasks->Add(IntfPtr<IQ4RBuildProcess_TaskForOutput>(new TSampleTask(name)));
    return tasks;
}

}  // namespace vessaro
