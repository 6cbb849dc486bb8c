/*
 * Carries what a build hands to its executors and tasks, as two kinds of argument object over one
 * common base. The task-list arguments come first and create the build's variables; the task
 * arguments are then built from them and hold the same variables object, so a value stored through
 * one is seen through the other. Only the status reporter and the current task can be changed
 * after construction. The base destructor asks the shared variables to release values even while
 * another argument object still holds them, so the moment an argument object dies matters.
 */
#include "project/build_process_args.h"

#include "foundation/base/errors.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/project_services.h"
#include "framework/components/status_reporter.h"
#include "project/build_variables.h"
#include "project/output_interfaces.h"
#include "project/task_for_output_interfaces.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4R_BuildProcess_Args";

// Checks the pointer before it becomes a reference, because the delegated constructor calls the
// parent's getters in its initializer list, ahead of any check a constructor body could make.
IQ4RBuildProcess_TaskListExecutorArgs& Parent(IQ4RBuildProcess_TaskListExecutorArgs* parent) {
    QS_ASSERT(parent, kUnit);
    return *parent;
}
}  // namespace

TQ4RBuildProcess_BuildProcessArgs::TQ4RBuildProcess_BuildProcessArgs(
    IntfPtr<IVessaroProject> project, std::uint8_t buildDepth, IntfPtr<IQ4ROutputs_ReadOnly> outputs,
    IntfPtr<IQ4RBuildProcess_Variables> variables, IntfPtr<IqsProcessingMessages> messages,
    IntfPtr<IQ4XStatusReporter> statusReporter)
    : project_(std::move(project)),
      buildDepth_(buildDepth),
      outputs_(std::move(outputs)),
      variables_(std::move(variables)),
      statusReporter_(std::move(statusReporter)),
      messages_(std::move(messages)) {
    // Tests the members, since the parameters have already been moved from. The status reporter is
    // left out because it may be nil.
    QS_ASSERT(project_ && outputs_ && variables_ && messages_, kUnit);
}

TQ4RBuildProcess_BuildProcessArgs::~TQ4RBuildProcess_BuildProcessArgs() {
    // The release goes through the internal interface; variables that do not offer it are merely
    // dropped. It has to come before the reset, which gives up this object's pointer to them.
    if (const IntfPtr<IQ4RBuildProcess_Variables_Internal> internal =
            Supports<IQ4RBuildProcess_Variables_Internal>(variables_.get()))
        internal->ReleaseVariables();
    variables_.reset();
}

IntfPtr<IVessaroProject> TQ4RBuildProcess_BuildProcessArgs::GetProject() { return project_; }
IntfPtr<IQ4ROutputs_ReadOnly> TQ4RBuildProcess_BuildProcessArgs::GetOutputs() { return outputs_; }
IntfPtr<IQ4RBuildProcess_Variables> TQ4RBuildProcess_BuildProcessArgs::GetVariables() { return variables_; }
IntfPtr<IqsProcessingMessages> TQ4RBuildProcess_BuildProcessArgs::GetMessages() { return messages_; }
IntfPtr<IQ4XStatusReporter> TQ4RBuildProcess_BuildProcessArgs::GetStatusReporter() { return statusReporter_; }

// Changes this object alone: task arguments built earlier keep the reporter they copied.
void TQ4RBuildProcess_BuildProcessArgs::SetStatusReporter(IntfPtr<IQ4XStatusReporter> reporter) {
    statusReporter_ = std::move(reporter);
}

// The reporter starts as nil, so an executor must set one before it builds task arguments that are
// to carry it.
TQ4RBuildProcess_TaskListExecutorArgs::TQ4RBuildProcess_TaskListExecutorArgs(
    IntfPtr<IVessaroProject> project, IntfPtr<IQ4ROutputs_ReadOnly> outputs, IntfPtr<IqsProcessingMessages> messages,
    IntfPtr<IQ4RBuildProcess_TasksForOutput> tasks, std::uint8_t buildDepth)
    : TQ4RBuildProcess_BuildProcessArgs(std::move(project), buildDepth, std::move(outputs),
                                        IntfPtr<IQ4RBuildProcess_Variables>(new TQ4RBuildProcess_Variables),
                                        std::move(messages), nullptr),
      tasks_(std::move(tasks)) {
    QS_ASSERT(tasks_, kUnit);
}

TQ4RBuildProcess_TaskListExecutorArgs::~TQ4RBuildProcess_TaskListExecutorArgs() = default;

IntfPtr<IQ4RBuildProcess_TasksForOutput> TQ4RBuildProcess_TaskListExecutorArgs::GetTasks() { return tasks_; }

TQ4RBuildProcess_ExecuteTaskArgs::TQ4RBuildProcess_ExecuteTaskArgs(IQ4RBuildProcess_TaskListExecutorArgs* parent)
    : TQ4RBuildProcess_ExecuteTaskArgs(Parent(parent)) {}

TQ4RBuildProcess_ExecuteTaskArgs::TQ4RBuildProcess_ExecuteTaskArgs(IQ4RBuildProcess_TaskListExecutorArgs& parent)
    : TQ4RBuildProcess_BuildProcessArgs(parent.GetProject(), parent.GetBuildDepth(), parent.GetOutputs(),
                                        parent.GetVariables(), parent.GetMessages(), parent.GetStatusReporter()),
      tasks_(parent.GetTasks()) {}

TQ4RBuildProcess_ExecuteTaskArgs::~TQ4RBuildProcess_ExecuteTaskArgs() = default;

IntfPtr<IQ4RBuildProcess_TaskForOutput> TQ4RBuildProcess_ExecuteTaskArgs::GetCurrentTask() { return currentTask_; }

IntfPtr<IQ4RBuildProcess_TasksForOutput> TQ4RBuildProcess_ExecuteTaskArgs::GetTaskList() const { return tasks_; }

// The task is not looked up in the task list; passing nil clears the current one.
void TQ4RBuildProcess_ExecuteTaskArgs::SetCurrentTask(IntfPtr<IQ4RBuildProcess_TaskForOutput> task) {
    currentTask_ = std::move(task);
}

}  // namespace vessaro
