// Expanded tasks, their lists and their prerequisites.

#include "project/tasks/task_for_output.h"

#include "foundation/base/errors.h"
#include "foundation/host/break_check.h"
#include "framework/components/component_interfaces.h"
#include "project/build_task_info.h"
#include "project/output_interfaces.h"

namespace vessaro {

namespace {
// Holds build tasks expanded for an output or for the whole build, with their edges, their
// progress and the test of whether they may run. Each task owns a list of prerequisites, whose
// entries pair a task with a success requirement, and a list of dependents. These edges are
// counted references, so tasks linked both ways keep each other alive until DeepRelease cuts them.
// CanExecute judges by the prerequisites' current status and percent, which therefore have to be
// set before it is asked.
const char* const kUnit = "Q4R_BuildProcess_TaskForOutput";
}

IntfPtr<IQ4RBuildProcess_TaskInfo> MustGetTaskInfo(IQ4XComponent& task) {
    const IntfPtr<IQ4RBuildProcess_TaskInfo> info = Supports<IQ4RBuildProcess_TaskInfo>(task.GetInfo().get());
    QS_ASSERT(info, kUnit);
    return info;
}

std::string TaskForOutputKey(IQ4XComponent& task, IQ4ROutput* output) {
    // Uses the output's id, not its name: a component "Pack" gives "Pack@7" for output 7 and
    // "Pack@ForEachBuild" without an output.
    return task.GetName() + "@" + (output ? std::to_string(output->GetID()) : std::string("ForEachBuild"));
}

// ---- One task for output ----

TQ4RBuildProcess_TaskForOutput::TQ4RBuildProcess_TaskForOutput(IntfPtr<IQ4XComponent> task,
                                                               IntfPtr<IQ4ROutput> output)
    : task_(std::move(task)),
      output_(std::move(output)),
      prerequisites_(new TQ4RBuildProcess_ExecuteAfterTasksForOutput),
      dependents_(new TQ4RBuildProcess_TasksForOutput) {
    // Tests the member, because the parameter of almost the same name has been moved from by now.
    QS_ASSERT(task_, kUnit);
    invokeKind_ = MustGetTaskInfo(*task_)->GetInvokeKind();
}

TQ4RBuildProcess_TaskForOutput::~TQ4RBuildProcess_TaskForOutput() = default;

IntfPtr<IQ4RBuildProcess_ExecuteAfterTasksForOutput> TQ4RBuildProcess_TaskForOutput::GetPrerequisites() {
    return prerequisites_;
}

IntfPtr<IQ4RBuildProcess_TasksForOutput> TQ4RBuildProcess_TaskForOutput::GetDependents() { return dependents_; }

void TQ4RBuildProcess_TaskForOutput::ReleaseEdges() {
    // The lists are held as interfaces, and the cast reaches Clear of their common base. The
    // emptied lists stay in place, so the getters still return a list, and CanExecute answers true
    // from then on.
    if (auto* prerequisites = dynamic_cast<TQ4XListBase*>(prerequisites_.get())) prerequisites->Clear();
    if (auto* dependents = dynamic_cast<TQ4XListBase*>(dependents_.get())) dependents->Clear();
}

std::string TQ4RBuildProcess_TaskForOutput::GetDisplayName() {
    const std::string caption = task_->GetCaption();
    return output_ ? caption + " (" + output_->GetName() + ")" : caption;
}

std::int32_t TQ4RBuildProcess_TaskForOutput::GetPercentDone() {
    if (percentDone_ != -1) return percentDone_;
    // Also keeps the division below from dividing by zero.
    if (progressMax_ <= 0) return 100;
    // Widened to 64 bits before the multiplication, as a position above about 21 million times 100
    // would overflow 32 bits. The division drops the fraction: 3 of 8 gives 37.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(progressPosition_) * 100 / progressMax_);
}

bool TQ4RBuildProcess_TaskForOutput::CanExecute() {
    for (int i = 0; i < prerequisites_->GetCount(); ++i) {
        const IntfPtr<IQ4RBuildProcess_ExecuteAfterTaskForOutput> entry = prerequisites_->GetItem(i);
        const std::int32_t requirement = entry->GetSuccessRequirement();
        if (requirement <= 0) continue;
        IQ4RBuildProcess_TaskForOutput& prerequisite = *entry->GetTaskForOutput();
        const std::uint8_t status = prerequisite.GetStatus();
        if (status == kTaskStatusSucceeded) continue;
        // With a requirement of 80, a prerequisite done at 80 percent lets the task run and one
        // done at 79 blocks it. One still running at 90 blocks it too, since its status is not
        // done.
        if (status == kTaskStatusDone && prerequisite.GetPercentDone() >= requirement) continue;
        return false;
    }
    return true;
}

void TQ4RBuildProcess_TaskForOutput::IncProgressMax() {
    // Raised before messages are processed, so a progress line redrawn in that call already shows
    // the new share. At position 2, going from 4 to 5 lowers it from 50 to 40 percent.
    ++progressMax_;
    ProcessMessagesAndCheckBreak();
}

void TQ4RBuildProcess_TaskForOutput::StepProgress() {
    // With a maximum of 4, a step from 1 to 2 moves the share from 25 to 50 percent; a stored
    // percent other than -1 hides the change.
    ++progressPosition_;
    ProcessMessagesAndCheckBreak();
}

// ---- Lists ----

IntfPtr<IQ4RBuildProcess_TaskForOutput> TQ4RBuildProcess_TasksForOutput::GetItem(int index) {
    return IntfPtr<IQ4RBuildProcess_TaskForOutput>(ItemAs<IQ4RBuildProcess_TaskForOutput>(index));
}

void TQ4RBuildProcess_TasksForOutput::Add(IntfPtr<IQ4RBuildProcess_TaskForOutput> task) {
    QS_ASSERT(task, kUnit);
    // Duplicates are not looked for: a task added twice stands in the list twice.
    Items.emplace_back(task.get());
}

IntfPtr<IQ4RBuildProcess_TaskForOutput> TQ4RBuildProcess_TasksForOutput::AddNew(IQ4XComponent* task,
                                                                                 IQ4ROutput* output) {
    QS_ASSERT(task, kUnit);
    // A null output is allowed and makes a task that runs once for the build; a null task has
    // already been refused above.
    const IntfPtr<IQ4RBuildProcess_TaskForOutput> created(
        new TQ4RBuildProcess_TaskForOutput(IntfPtr<IQ4XComponent>(task), IntfPtr<IQ4ROutput>(output)));
    Add(created);
    return created;
}

void TQ4RBuildProcess_TasksForOutput::DeepRelease() {
    // The edges go first, while the list can still reach its tasks; after Clear, tasks tied in a
    // cycle would hold each other with no way to them from here. An entry of another class is only
    // dropped from the list.
    for (int i = 0; i < GetCount(); ++i)
        if (auto* task = dynamic_cast<TQ4RBuildProcess_TaskForOutput*>(EntryAt(i))) task->ReleaseEdges();
    Clear();
}

TQ4RBuildProcess_ExecuteAfterTaskForOutput::TQ4RBuildProcess_ExecuteAfterTaskForOutput(
    IntfPtr<IQ4RBuildProcess_TaskForOutput> task, std::int32_t successRequirement)
    : successRequirement_(successRequirement), task_(std::move(task)) {
    QS_ASSERT(task_, kUnit);
}

void TQ4RBuildProcess_ExecuteAfterTasksForOutput::Add(IntfPtr<IQ4RBuildProcess_TaskForOutput> task,
                                                      std::int32_t successRequirement) {
    QS_ASSERT(task, kUnit);
    // Each call makes its own entry, so the same prerequisite can stand here twice with different
    // requirements, and CanExecute then asks for both to be met.
    Items.emplace_back(new TQ4RBuildProcess_ExecuteAfterTaskForOutput(std::move(task), successRequirement));
}

IntfPtr<IQ4RBuildProcess_ExecuteAfterTaskForOutput> TQ4RBuildProcess_ExecuteAfterTasksForOutput::GetItem(int index) {
    return IntfPtr<IQ4RBuildProcess_ExecuteAfterTaskForOutput>(
        ItemAs<IQ4RBuildProcess_ExecuteAfterTaskForOutput>(index));
}

}  // namespace vessaro
