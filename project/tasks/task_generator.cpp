// Expanding the declared build tasks per output and linking their edges.

#include "project/tasks/task_generator.h"

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/q4x_strings.h"
#include "project/build_task_info.h"
#include "project/output_interfaces.h"
#include "project/tasks/task_for_output.h"

namespace vessaro {

namespace {

// Expands a list of build tasks into task-and-output entries and then turns their declared
// relations into edges between those entries. Generate first creates the entries, in the result
// list and in a map keyed by task and output, and only then resolves relations, because a task may
// refer to one that stands later in the list. Partners picks the entries a reference stands for
// and finds them through the map. LinkExecuteBeforeTasks is a separate later step that mirrors
// prerequisites into dependents; Generate does not call it.
const char* const kUnit = "Q4R_BuildProcess_TaskForOutputGenerator";

// The declaration of a task that the build expands; an error naming it when
// it has none.
IntfPtr<IQ4RBuildProcess_TaskInfo> DeclarationOf(IQ4XComponent& task) {
    // Supports yields null when the task's info does not offer the task info interface, which
    // counts as undeclared.
    const IntfPtr<IQ4RBuildProcess_TaskInfo> info = Supports<IQ4RBuildProcess_TaskInfo>(task.GetInfo().get());
    if (!info) throw Exception("Build task declared nowhere: " + task.GetName());
    return info;
}

}  // namespace

void TQ4RBuildProcess_TaskForOutputGenerator::Generate(const std::vector<IntfPtr<IQ4XComponent>>& tasks,
                                                       IQ4ROutputs_ReadOnly* outputs,
                                                       IQ4RBuildProcess_TasksForOutput* result) {
    QS_ASSERT(outputs && result, kUnit);
    // Declared before the members are set, so the borrowed pointers and the map's references are
    // dropped on every way out, including an exception from an undeclared task.
    struct CallFields {
        TQ4RBuildProcess_TaskForOutputGenerator& self;
        ~CallFields() {
            self.tasks_ = nullptr;
            self.outputs_ = nullptr;
            self.result_ = nullptr;
            self.allExpandedTasks_.clear();
        }
    } callFields{*this};
    tasks_ = &tasks;
    outputs_ = outputs;
    result_ = result;
    allExpandedTasks_.clear();
    GenerateAllTheTasks();
    // The map is walked in key order, not task list order. That affects only the order in which
    // edges are added; the result list already has its order, and resolving adds nothing to the
    // map.
    for (const auto& [key, task] : allExpandedTasks_) Resolve(*task);
}

bool TQ4RBuildProcess_TaskForOutputGenerator::Serves(IQ4RBuildProcess_TaskInfo& info, IQ4ROutput& output) {
    const IntfPtr<IQ4ROutputEngineInfo> engineInfo = output.GetEngineInfo();
    QS_ASSERT(engineInfo, kUnit);
    // The match is by the format name of the output's engine, so two outputs with the same format
    // are served alike.
    return info.SupportsFormat(engineInfo->GetFormatName());
}

void TQ4RBuildProcess_TaskForOutputGenerator::GenerateAllTheTasks() {
    const auto add = [this](IQ4XComponent& task, IQ4ROutput* output) {
        // A per-build entry is stored with a null output, and later lookups must pass null as well
        // to arrive at the same key.
        const IntfPtr<IQ4RBuildProcess_TaskForOutput> created = result_->AddNew(&task, output);
        allExpandedTasks_[TaskForOutputKey(task, output)] = created;
    };
    for (const IntfPtr<IQ4XComponent>& task : *tasks_) {
        QS_ASSERT(task, kUnit);
        const IntfPtr<IQ4RBuildProcess_TaskInfo> info = DeclarationOf(*task);
        if (info->GetInvokeKind() == kInvokeForEachOutput) {
            // One entry arises per served output: with three outputs of which two have a supported
            // format, the task gets two entries. If none is served it gets no entry at all, and no
            // error is raised here.
            for (int i = 0; i < outputs_->GetCount(); ++i) {
                const IntfPtr<IQ4ROutput> output = outputs_->GetItem(i);
                if (Serves(*info, *output)) add(*task, output.get());
            }
        } else {
            add(*task, nullptr);
            // The listed formats have no effect on a per-build task: it keeps its single entry,
            // and the contradiction is only logged.
            if (info->GetFormats()->GetCount() > 0)
                Logger().LogBug("Task named: " + task->GetName() + " claims to be PerBuild, but still lists formats",
                                "TQ4RBuildProcess_TaskForOutputGenerator.GenerateAllTheTasks");
        }
    }
}

std::vector<IntfPtr<IQ4RBuildProcess_TaskForOutput>> TQ4RBuildProcess_TaskForOutputGenerator::Partners(
    IQ4RBuildProcess_TaskForOutput& task, IQ4XComponent& referenced) {
    std::vector<IntfPtr<IQ4RBuildProcess_TaskForOutput>> partners;
    const IntfPtr<IQ4RBuildProcess_TaskInfo> info = Supports<IQ4RBuildProcess_TaskInfo>(referenced.GetInfo().get());
    // The referenced task need not be in the task list, so its declaration is checked here again,
    // and the error names the referring task too.
    if (!info)
        throw Exception("Build task " + task.GetTask()->GetName() +
                        " refers to a task declared nowhere: " + referenced.GetName());
    // A per-build task has exactly one entry, whatever kind of task refers to it. A missing entry
    // means the referenced task was not in the list, which is an internal error.
    if (info->GetInvokeKind() != kInvokeForEachOutput) {
        partners.push_back(MustFindTaskForOutputFor(referenced, nullptr));
    } else if (task.GetInvokeKind() == kInvokeForEachOutput) {
        // When both run per output, only entries of the same output are linked, so the chains of
        // different outputs stay independent. No entry for this output means no edge rather than
        // an error.
        if (IntfPtr<IQ4RBuildProcess_TaskForOutput> partner = FindTaskForOutputFor(referenced, task.GetOutput().get()))
            partners.push_back(std::move(partner));
    } else {
        for (int i = 0; i < outputs_->GetCount(); ++i) {
            const IntfPtr<IQ4ROutput> output = outputs_->GetItem(i);
            // A per-build task relates to the whole set: if the referenced task serves two of
            // three outputs, two partners are returned. Filtering with Serves, as the expansion
            // did, keeps the strict lookup from failing on an output that was left out.
            if (Serves(*info, *output)) partners.push_back(MustFindTaskForOutputFor(referenced, output.get()));
        }
    }
    return partners;
}

void TQ4RBuildProcess_TaskForOutputGenerator::Resolve(IQ4RBuildProcess_TaskForOutput& task) {
    const IntfPtr<IQ4RBuildProcess_TaskInfo> info = MustGetTaskInfo(*task.GetTask());
    const IntfPtr<IQ4RBuildProcess_ExecuteAfterTasks> after = info->GetExecuteAfterTasks();
    for (int i = 0; i < after->GetCount(); ++i) {
        const IntfPtr<IQ4RBuildProcess_ExecuteAfterTask> entry = after->GetItem(i);
        // The success requirement travels with the edge, since it belongs to this relation and not
        // to either task.
        for (const IntfPtr<IQ4RBuildProcess_TaskForOutput>& partner : Partners(task, *entry->GetTask()))
            task.GetPrerequisites()->Add(partner, entry->GetSuccessRequirement());
    }
    const IntfPtr<IQ4RBuildProcess_ExecuteBeforeTasks> before = info->GetExecuteBeforeTasks();
    for (int i = 0; i < before->GetCount(); ++i) {
        const IntfPtr<IQ4XComponent> later = before->GetItem(i)->GetTask();
        TracepaneClient().WriteLine("Handling Add For BeforeTask: " + task.GetDisplayName() + "->" +
                                    later->GetCaption());
        // These edges go straight into this task's dependents and carry no success requirement,
        // unlike the ones above.
        for (const IntfPtr<IQ4RBuildProcess_TaskForOutput>& partner : Partners(task, *later))
            task.GetDependents()->Add(partner);
    }
}

IntfPtr<IQ4RBuildProcess_TaskForOutput> TQ4RBuildProcess_TaskForOutputGenerator::FindTaskForOutputFor(
    IQ4XComponent& task, IQ4ROutput* output) {
    const std::string key = TaskForOutputKey(task, output);
    const auto found = allExpandedTasks_.find(key);
    if (found == allExpandedTasks_.end()) return nullptr;
    // Rebuilds the key from the stored entry to confirm that it still belongs to this task and
    // output. SameText is used because the map itself matches keys through CompareText.
    QS_ASSERT(SameText(TaskForOutputKey(*found->second->GetTask(), found->second->GetOutput().get()), key), kUnit);
    return found->second;
}

IntfPtr<IQ4RBuildProcess_TaskForOutput> TQ4RBuildProcess_TaskForOutputGenerator::MustFindTaskForOutputFor(
    IQ4XComponent& task, IQ4ROutput* output) {
    IntfPtr<IQ4RBuildProcess_TaskForOutput> found = FindTaskForOutputFor(task, output);
    if (!found)
        RaiseInternalError("No found task in fAllExpandedTasks for: " + TaskForOutputKey(task, output),
                           "TQ4RBuildProcess_TaskForOutputGenerator.MustFindTaskForOutputFor");
    return found;
}

// Must run after Generate and before the tasks are linearized, because the linearizer follows
// dependents alone and would otherwise miss the order given by execute-after relations.
void LinkExecuteBeforeTasks(IQ4RBuildProcess_TasksForOutput* tasks) {
    QS_ASSERT(tasks, kUnit);
    for (int i = 0; i < tasks->GetCount(); ++i) {
        const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = tasks->GetItem(i);
        const IntfPtr<IQ4RBuildProcess_ExecuteAfterTasksForOutput> prerequisites = task->GetPrerequisites();
        for (int j = 0; j < prerequisites->GetCount(); ++j) {
            const IntfPtr<IQ4RBuildProcess_TaskForOutput> prerequisite = prerequisites->GetItem(j)->GetTaskForOutput();
            // The edge is turned round: if B lists A as a prerequisite, B is added to A's
            // dependents. Edges from execute-before relations are already in those lists.
            prerequisite->GetDependents()->Add(task);
            TracepaneClient().WriteLine("Adding before: " + prerequisite->GetDisplayName() + "->" +
                                        task->GetDisplayName());
        }
    }
}

}  // namespace vessaro
