/*
 * Keeps the declaration of a build task: its invoke kind, its formats and its links to other
 * tasks. The getters return the declaration's own lists, not copies, so a loader fills a
 * declaration by adding to what they return. A link stores the other task's component and asks it
 * for its declaration only when needed, which lets tasks refer to each other in whatever order
 * they are declared.
 */
#include "project/build_task_info.h"

#include "foundation/base/errors.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/q4x_strings.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4R_BuildProcess_TaskInfo";
}

TQ4RBuildProcess_ExecuteBeforeOrAfterTask::TQ4RBuildProcess_ExecuteBeforeOrAfterTask(IQ4XComponent* task)
    : task_(task) {
    QS_ASSERT(task_, kUnit);
}

TQ4RBuildProcess_ExecuteBeforeOrAfterTask::~TQ4RBuildProcess_ExecuteBeforeOrAfterTask() = default;

IntfPtr<IQ4XComponent> TQ4RBuildProcess_ExecuteBeforeOrAfterTask::GetTask() { return task_; }

// The declaration is fetched anew on each call, so one attached or replaced after this entry was
// made is the one returned. The referenced task must have been declared by the time of the call.
IntfPtr<IQ4RBuildProcess_TaskInfo> TQ4RBuildProcess_ExecuteBeforeOrAfterTask::GetTaskInfo() {
    IntfPtr<IQ4RBuildProcess_TaskInfo> info = Supports<IQ4RBuildProcess_TaskInfo>(task_->GetInfo().get());
    QS_ASSERT(info, kUnit);
    return info;
}

// The caller receives the same entry that the list stores. Duplicates are not looked for: adding
// one task twice makes two entries.
IntfPtr<IQ4RBuildProcess_ExecuteBeforeTask> BuildProcessExecuteBeforeTasks::Add(IQ4XComponent* task) {
    QS_ASSERT(task, kUnit);
    IntfPtr<IQ4RBuildProcess_ExecuteBeforeTask> entry(new TQ4RBuildProcess_ExecuteBeforeTask(task));
    Items.emplace_back(entry.get());
    return entry;
}

IntfPtr<IQ4RBuildProcess_ExecuteBeforeTask> BuildProcessExecuteBeforeTasks::GetItem(int index) {
    return IntfPtr<IQ4RBuildProcess_ExecuteBeforeTask>(ItemAs<IQ4RBuildProcess_ExecuteBeforeTask>(index));
}

// Works like the before list, and also stores the success requirement in the entry exactly as
// given, with no range check.
IntfPtr<IQ4RBuildProcess_ExecuteAfterTask> BuildProcessExecuteAfterTasks::Add(IQ4XComponent* task,
                                                                                   std::int32_t successRequirement) {
    QS_ASSERT(task, kUnit);
    IntfPtr<IQ4RBuildProcess_ExecuteAfterTask> entry(new TQ4RBuildProcess_ExecuteAfterTask(task, successRequirement));
    Items.emplace_back(entry.get());
    return entry;
}

IntfPtr<IQ4RBuildProcess_ExecuteAfterTask> BuildProcessExecuteAfterTasks::GetItem(int index) {
    return IntfPtr<IQ4RBuildProcess_ExecuteAfterTask>(ItemAs<IQ4RBuildProcess_ExecuteAfterTask>(index));
}

TQ4RBuildProcess_TaskInfo::TQ4RBuildProcess_TaskInfo(std::uint8_t invokeKind)
    : executeAfter_(new BuildProcessExecuteAfterTasks),
      executeBefore_(new BuildProcessExecuteBeforeTasks),
      formats_(new TQ4XStrings),
      invokeKind_(invokeKind) {}

TQ4RBuildProcess_TaskInfo::~TQ4RBuildProcess_TaskInfo() = default;

IntfPtr<IQ4RBuildProcess_ExecuteAfterTasks> TQ4RBuildProcess_TaskInfo::GetExecuteAfterTasks() { return executeAfter_; }

IntfPtr<IQ4RBuildProcess_ExecuteBeforeTasks> TQ4RBuildProcess_TaskInfo::GetExecuteBeforeTasks() {
    return executeBefore_;
}

IntfPtr<IQ4XStrings> TQ4RBuildProcess_TaskInfo::GetFormats() { return formats_; }

// The count is tested first because an empty list means no restriction. Adding the first format
// therefore narrows the task from every format to that one.
bool TQ4RBuildProcess_TaskInfo::SupportsFormat(const std::string& formatName) {
    return formats_->GetCount() == 0 || formats_->Contains(formatName);
}

}  // namespace vessaro
