// The main window's project and build logic.

#include "mainwindow/main_window_controller.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_names.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/logger.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/message_places.h"
#include "foundation/messages/message_viewers.h"
#include "foundation/messages/processing_messages.h"
#include "framework/messages/message_viewer_lookup.h"
#include "project/all_build_tasks.h"
#include "project/build_process_args.h"
#include "project/checks/non_existing_files.h"
#include "project/convert/old_project_converter.h"
#include "project/output_interfaces.h"
#include "project/outputs/outputs.h"
#include "project/tasks/build_services.h"
#include "project/tasks/task_for_output.h"
#include "project/tasks/task_list_executors.h"
#include "project/uptodate/up_to_date_build.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "F_Main";

// Why a task that ran no code of its own, or did too little, failed.
std::string FallbackFailureText(IQ4RBuildProcess_TaskForOutput& task) {
    // The tasks it runs after are done, so this is what the executor saw.
    if (!task.CanExecute()) return "not run, because a task it runs after did not succeed";
    if (task.GetStatus() == kTaskStatusDone)
        return "done only " + std::to_string(task.GetPercentDone()) + "% of its work";
    return "the task failed";
}

}  // namespace

MainWindowController::MainWindowController(bool interactive) : interactive_(interactive) {}

MainWindowController::~MainWindowController() { CloseProject(); }

void MainWindowController::NewUntitledProject() {
    CloseProject();
    project_ = IntfPtr<TVessaroProject>(new TVessaroProject);
    project_->SetName("Untitled");
    project_->SetOutputs(IntfPtr<IQ4ROutputs>(new TQ4ROutputs(*project_)));
    project_->SetModified(false);
    CurrentProject() = project_;
}

bool MainWindowController::OpenProject(const std::string& fileName) {
    const std::string extension = UpperCase(ExtractFileExt(fileName));
    if (extension == ".LIBHPJ" || extension == ".USERHPJ") {
        if (UIHost().MessageBox(DialogKind::Confirmation,
                                "This project file has an older format. Do you want to convert it to the new one?\r\n"
                                "(a backup of the old will be taken)",
                                DialogButtons::YesNoCancel) != DialogResult::Yes)
            AbortSilently();
        const std::string converted = ChangeFileExt(fileName, ".Q4RProject");
        const std::string backup = ChangeFileExt(fileName, ".~" + extension.substr(1));
        ConvertOldProject(fileName, converted);
        std::error_code error;
        std::filesystem::rename(fileName, backup, error);
        if (error) throw Exception("Unable to rename " + fileName + " to " + backup + ": " + error.message());
        UIHost().MessageBox(DialogKind::Information,
                            "The old project has been renamed to: \r\n" + backup + "\r\n\r\nThe new project is: \r\n" +
                                converted,
                            DialogButtons::Ok);
        return OpenProject(converted);
    }
    if (extension != ".Q4RPROJECT") return false;
    CloseProject();
    const IntfPtr<TVessaroProject> project(new TVessaroProject);
    project->GetProjectFileName()->SetName(fileName);
    try {
        project->Load();
    } catch (...) {
        // The outputs and their settings hold each other.
        project->SetOutputs(nullptr);
        throw;
    }
    QS_ASSERT(!project_, kUnit);
    project_ = project;
    CurrentProject() = project_;
    return true;
}

void MainWindowController::CloseProject() {
    if (!project_) return;
    if (CurrentProject() == project_) CurrentProject() = nullptr;
    project_->SetOutputs(nullptr);
    project_ = nullptr;
}

void MainWindowController::Build(std::uint8_t depth, IQ4ROutput* output, bool allOutputs) {
    if (!project_) return;
    const IntfPtr<IQ4ROutputs_ReadOnly> outputs = allOutputs ? MakeListOfAllOutputs(*project_)
                                                  : output   ? MakeListOfOneOutput(output)
                                                             : MakeListOfOutputsToBuild();
    RunBuild(depth, *project_, *outputs);
}

IntfPtr<IQ4ROutputs_ReadOnly> MainWindowController::MakeListOfOneOutput(IQ4ROutput* output) {
    QS_ASSERT(output, kUnit);
    const IntfPtr<TQ4ROutputs_ReadOnly> list(new TQ4ROutputs_ReadOnly);
    list->Add(IntfPtr<IQ4ROutput>(output));
    return list;
}

IntfPtr<IQ4ROutputs_ReadOnly> MainWindowController::MakeListOfAllOutputs(TVessaroProject& project) {
    const IntfPtr<TQ4ROutputs_ReadOnly> list(new TQ4ROutputs_ReadOnly);
    const IntfPtr<IQ4ROutputs> outputs = project.GetOutputs();
    for (int i = 0; outputs && i < outputs->GetCount(); ++i) {
        const IntfPtr<IQ4ROutput> output = outputs->GetItem(i);
        if (output->GetEngineName() == "Unknown")
            Logger().LogUserWarning("The engine of the output " + output->GetName() +
                                    " is not installed; nothing is built for it.");
        else
            list->Add(output);
    }
    return list;
}

IntfPtr<IQ4ROutputs_ReadOnly> MainWindowController::MakeListOfOutputsToBuild() {
    QS_ASSERT(project_, kUnit);
    const IntfPtr<IQ4ROutputs> outputs = project_->GetOutputs();
    if (!outputs || outputs->GetCount() == 0)
        throw Exception(
            "Please add an output to the project first. Go to the Outputs node in the project tree view to add one.");
    IntfPtr<IQ4ROutput> chosen = project_->GetDefaultOutput();
    if (!chosen) chosen = outputs->GetItem(0);
    return MakeListOfOneOutput(chosen.get());
}

void MainWindowController::RunBuild(std::uint8_t depth, TVessaroProject& project, IQ4ROutputs_ReadOnly& outputs) {
    const bool wasModified = project.GetModified();
    if (project.GetProjectFileName()->GetName().empty())
        throw Exception("Please save the project before building output.");
    const IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    // A batch build with nothing changed since the last clean one is
    // skipped; its record is written after the batch log.
    TQ4RBatchBuilder* batch = interactive_ ? nullptr : BatchBuilder();
    std::unique_ptr<UpToDateBuild> upToDate;
    if (batch) upToDate = MakeProjectUpToDateBuild(project, outputs, depth, {});
    lastBuild_ = BuildSummary{};
    if (upToDate && upToDate->Holds()) {
        TBuildTaskPlan plan(GetAllBuildTasks(), &outputs);
        lastBuild_.tasks = lastBuild_.succeeded = plan.Linear()->GetCount();
        Logger().LogHint(kNothingChangedMessage);
        batch->LogMessage(kNothingChangedMessage);
        // The last build's errors again: the same sources end the same way.
        for (const std::string& error : upToDate->HeldErrors()) batch->LogError(error);
        batch->KeepBuildRecord(std::move(upToDate), true);
        return;
    }
    std::optional<BuildFileLogScope> recording;
    if (upToDate) recording.emplace(upToDate->Recorder());
    CheckNonExistingProjectFiles(&project, interactive_);
    TBuildTaskPlan plan(GetAllBuildTasks(), &outputs);
    const IntfPtr<IQ4RBuildProcess_TaskListExecutorArgs> args(new TQ4RBuildProcess_TaskListExecutorArgs(
        IntfPtr<IVessaroProject>(&project), IntfPtr<IQ4ROutputs_ReadOnly>(&outputs), messages, plan.Linear(), depth));
    StandardTaskListExecutorOuter()->Execute(args.get(), StandardTaskListExecutorInner().get());
    recording.reset();

    IQ4RBuildProcess_TasksForOutput& tasks = *plan.Linear();
    lastBuild_.tasks = tasks.GetCount();
    for (int i = 0; i < tasks.GetCount(); ++i) {
        switch (IconForTask(*tasks.GetItem(i))) {
            case TTaskRowIcon::Success:
                ++lastBuild_.succeeded;
                break;
            case TTaskRowIcon::Pending:
                ++lastBuild_.partial;
                break;
            case TTaskRowIcon::Failure:
                ++lastBuild_.failed;
                break;
        }
    }
    if (interactive_) {
        // Warnings and hints of an error-free build are not shown.
        if (const IntfPtr<IqsMessageViewer> viewer = FindMessageViewer()) {
            if (messages->ErrorCount() < 1)
                viewer->Clear();
            else
                viewer->ShowMessages(messages);
        }
    } else {
        LogBatchErrors(*messages);
        LogFailedTasks(tasks);
        project.SetModified(wasModified);
        if (upToDate) batch->KeepBuildRecord(std::move(upToDate), lastBuild_.failed == 0);
    }
}

void MainWindowController::LogBatchErrors(IqsProcessingMessages& messages) {
    TQ4RBatchBuilder* builder = BatchBuilder();
    QS_ASSERT(builder, kUnit);
    FillLinesAndColumnsFromFiles(messages);
    for (int i = 0; i < messages.Count(); ++i) {
        const IntfPtr<IqsProcessingMessage> message = messages.GetMessage(i);
        if (IsErrorKind(message->GetKind()))
            builder->LogError(DescribeProcessingMessage(*message));
        else if (message->GetKind() == kMessageWarning)
            Logger().LogUserWarning(DescribeProcessingMessage(*message));
    }
}

void MainWindowController::LogFailedTasks(IQ4RBuildProcess_TasksForOutput& tasks) {
    TQ4RBatchBuilder* builder = BatchBuilder();
    QS_ASSERT(builder, kUnit);
    for (int i = 0; i < tasks.GetCount(); ++i) {
        IQ4RBuildProcess_TaskForOutput& task = *tasks.GetItem(i);
        if (IconForTask(task) != TTaskRowIcon::Failure) continue;
        const std::string name = task.GetDisplayName();
        std::string why = failureText ? failureText(name) : std::string();
        if (why.empty()) why = FallbackFailureText(task);
        builder->LogError("Failed: " + name + ": " + why);
    }
}

void MainWindowController::BatchBuild(const std::vector<std::string>& args,
                                      const std::function<void(TQ4RBatchBuilder&)>& prepare) {
    QS_ASSERT(!interactive_, kUnit);
    RunBatchBuild(*this, args, prepare);
}

}  // namespace vessaro
