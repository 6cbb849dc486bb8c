// Running a build's ordered task list: resetting it, then each task in turn
// with its log task, status, progress and row icon.

#include "project/tasks/task_list_executors.h"

#include <optional>
#include <set>

#include "foundation/base/errors.h"
#include "foundation/base/huge_page_heap.h"
#include "foundation/base/kept_threads.h"
#include "foundation/base/work_threads.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/files/write_boundary.h"
#include "foundation/host/break_check.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/log_task.h"
#include "foundation/logging/logger.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/component_interfaces.h"
#include "objectmodel/delphimodel/delphi_model_beside.h"
#include "platform/compound_file.h"
#include "project/build_process_args.h"
#include "project/build_task.h"
#include "project/build_variables.h"
#include "project/output_interfaces.h"
#include "project/tasks/jobs_beside_the_build.h"
#include "project/tasks/task_for_output.h"
#include "project/tasks/task_list_status_bar.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4R_BuildProcess_TaskListExecutors";

// The wait cursor for the run of the list.
class TBusyCursor {
public:
    TBusyCursor() { UIHost().SetBusyCursor(true); }
    ~TBusyCursor() { UIHost().SetBusyCursor(false); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// The outputs whose own folders lead outside the boundary (a symbolic
// link), each an error of the build naming the folder. None of their tasks
// runs (each is skipped), so nothing is read or written through such a
// folder.
std::set<IQ4ROutput*> RefusedOutputs(IQ4RBuildProcess_TaskListExecutorArgs& args, WriteBoundaryScope& boundary) {
    std::set<IQ4ROutput*> refused;
    const IntfPtr<IQ4ROutputs_ReadOnly> outputs = args.GetOutputs();
    const IntfPtr<IqsProcessingMessages> messages = args.GetMessages();
    for (int i = 0; outputs && i < outputs->GetCount(); ++i) {
        const IntfPtr<IQ4ROutput> output = outputs->GetItem(i);
        const IntfPtr<IQ4ROutputEngineSettings> settings = output ? output->GetEngineSettings() : nullptr;
        if (!settings) continue;
        std::string verdict;
        try {
            for (const std::string& folder :
                 {settings->GetOutputDirectory(), settings->GetImagesDirectory(), settings->GetOutputCacheDirectory()})
                if (verdict.empty()) verdict = boundary.JudgeFolder(folder);
        } catch (const Exception&) {
            continue;  // a name that is no folder is refused where it is used
        }
        if (verdict.empty()) continue;
        refused.insert(output.get());
        const std::string text = "The output " + output->GetName() + " is not built: " + verdict;
        if (messages)
            messages->Add(TqsProcessingMessage::CreateError(text, 0, 0));
        else
            Logger().LogUserWarning(text);
    }
    return refused;
}

}  // namespace

void TQ4RBuildProcess_TaskListExecutor_Outer::Execute(IQ4RBuildProcess_TaskListExecutorArgs* args,
                                                      IQ4RBuildProcess_TaskListExecutor_Inner* inner) {
    QS_ASSERT(args && inner, kUnit);
    const IntfPtr<IQ4RBuildProcess_TasksForOutput> tasks = args->GetTasks();
    for (int i = 0; i < tasks->GetCount(); ++i) {
        const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = tasks->GetItem(i);
        task->SetPercentDone(0);
        task->SetStatus(kTaskStatusReset);
    }
    KeptThreadJobs loading;
    LoadCompoundFileSupportAhead(loading);
    // The steps' threads (those parsing and loading units ahead beside each
    // other at most) started off this thread, while the build starts.
    if (const int threads = WorkThreadCount(); threads > 1) StartKeptThreadsAhead(loading, threads + threads / 2);
    // A Delphi model filled beside is whole when the build ends, however it
    // ends.
    struct ModelFilled {
        ~ModelFilled() {
            WaitForJobsBesideTheBuildQuietly();
            WaitForDelphiModelQuietly();
        }
    } filled;
    inner->Execute(args);
    WaitForDelphiModel();
    // What the steps left to write beside is on the disk before the build
    // is recorded.
    WaitForJobsBesideTheBuild();
}

TTaskRowIcon IconForTask(IQ4RBuildProcess_TaskForOutput& task) {
    switch (task.GetStatus()) {
        case kTaskStatusDone: {
            const std::int32_t percent = task.GetPercentDone();
            if (percent == 100) return TTaskRowIcon::Success;
            return percent >= 30 ? TTaskRowIcon::Pending : TTaskRowIcon::Failure;
        }
        case kTaskStatusSucceeded:
            return TTaskRowIcon::Success;
        default:
            return TTaskRowIcon::Failure;
    }
}

TQ4RBuildProcess_TaskListExecutor_Inner::TQ4RBuildProcess_TaskListExecutor_Inner(
    TBuildProgressViewMaker makeView, TBuildTaskInstanceResolver resolveInstance)
    : makeView_(std::move(makeView)), resolveInstance_(std::move(resolveInstance)) {
    QS_ASSERT(makeView_, kUnit);
}

void TQ4RBuildProcess_TaskListExecutor_Inner::SetViewMaker(TBuildProgressViewMaker makeView) {
    QS_ASSERT(makeView, kUnit);
    makeView_ = std::move(makeView);
}

void TQ4RBuildProcess_TaskListExecutor_Inner::Execute(IQ4RBuildProcess_TaskListExecutorArgs* args) {
    QS_ASSERT(args, kUnit);
    const std::unique_ptr<IBuildProgressView> view = makeView_();
    QS_ASSERT(view, kUnit);
    // The arguments get their own reporter back, and the view's reporter
    // shows nothing more, on every way out.
    const IntfPtr<TqsTopGridTaskList_StatusBar> reporter(new TqsTopGridTaskList_StatusBar(*view));
    struct RestoreReporter {
        IQ4RBuildProcess_TaskListExecutorArgs& args;
        IntfPtr<IQ4XStatusReporter> previous;
        TqsTopGridTaskList_StatusBar& reporter;
        ~RestoreReporter() {
            args.SetStatusReporter(previous);
            reporter.Detach();
        }
    } restore{*args, args->GetStatusReporter(), *reporter};
    args->SetStatusReporter(reporter);
    view->ShowTasks(*args->GetTasks());
    try {
        Run(*args, *view);
    } catch (...) {
        view->RunEnded(false);
        throw;
    }
    view->RunEnded(true);
}

void TQ4RBuildProcess_TaskListExecutor_Inner::Run(IQ4RBuildProcess_TaskListExecutorArgs& args,
                                                  IBuildProgressView& view) {
    const IntfPtr<TQ4RBuildProcess_ExecuteTaskArgs> taskArgs(new TQ4RBuildProcess_ExecuteTaskArgs(&args));
    // The tasks write only inside the project's folder, links followed: an
    // output or cache folder that links elsewhere fails the task writing it.
    std::optional<WriteBoundaryScope> boundary;
    if (auto* project = dynamic_cast<TVessaroProject*>(args.GetProject().get()))
        if (!project->GetProjectFileName()->GetName().empty()) boundary.emplace(project->GetProjectDirectory());
    const std::set<IQ4ROutput*> refused = boundary ? RefusedOutputs(args, *boundary) : std::set<IQ4ROutput*>();
    DirectoryListingCache listings;
    const BuildListingsScope listingsForTheBuild(listings);
    const IntfPtr<IQ4RBuildProcess_Variables> variables = args.GetVariables();
    QS_ASSERT(variables, kUnit);
    const IntfPtr<IQ4RBuildProcess_Variables_Internal> internal =
        Supports<IQ4RBuildProcess_Variables_Internal>(variables.get());
    QS_ASSERT(internal, kUnit);
    {
        TLogTask log("Initializing Build Variables");
        internal->InitializeVariables(args.GetOutputs().get());
        log.Succeeded();
    }
    const IntfPtr<IQ4XStatusReporter> reporter = args.GetStatusReporter();
    QS_ASSERT(reporter, kUnit);
    const IntfPtr<IQ4RBuildProcess_TasksForOutput> tasks = args.GetTasks();
    {
        UIHost().ProcessMessages();
        struct HideSelection {
            IBuildProgressView& view;
            ~HideSelection() { view.SelectRow(-1); }
        } hideSelection{view};
        const TBusyCursor busy;
        for (int i = 0; i < tasks->GetCount(); ++i) {
            const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = tasks->GetItem(i);
            view.SelectRow(i);
            UIHost().ProcessMessages();
            if (refused.count(task->GetOutput().get())) {
                task->SetStatus(kTaskStatusSkipped);
                task->SetPercentDone(0);
                view.SetRowIcon(i, IconForTask(*task));
                continue;
            }
            // A task that aborts the build shows its red face before the
            // run stops.
            try {
                ExecuteTask(*task, *taskArgs, *internal, *reporter);
            } catch (...) {
                if (task->GetStatus() == kTaskStatusAbortBuild) view.SetRowIcon(i, IconForTask(*task));
                throw;
            }
            view.SetRowIcon(i, IconForTask(*task));
            if (task->GetStatus() == kTaskStatusAbortBuild) AbortSilently();
        }
    }
    TLogTask log("Releasing Build Variables");
    internal->ReleaseVariables();
    log.Succeeded();
}

IntfPtr<IQ4RBuildProcess_Task> TQ4RBuildProcess_TaskListExecutor_Inner::InstanceOf(
    IQ4RBuildProcess_TaskForOutput& task) {
    const IntfPtr<IQ4XComponent> component = task.GetTask();
    QS_ASSERT(component, kUnit);
    IntfPtr<IQ4RBuildProcess_Task> instance =
        resolveInstance_ ? resolveInstance_(*component)
                         : Supports<IQ4RBuildProcess_Task>(component->GetActiveInstance().get());
    QS_ASSERT(instance, kUnit);
    return instance;
}

void TQ4RBuildProcess_TaskListExecutor_Inner::ExecuteTask(IQ4RBuildProcess_TaskForOutput& task,
                                                          IQ4RBuildProcess_ExecuteTaskArgs& taskArgs,
                                                          IQ4RBuildProcess_Variables_Internal& variables,
                                                          IQ4XStatusReporter& reporter) {
    // What the heap grew by in the last task is marked for the next.
    KeepHeapOnHugePages();
    const std::string name = task.GetDisplayName();
    TLogTask log("Executing task: " + name);
    struct ClearStatusText {
        IQ4XStatusReporter& reporter;
        ~ClearStatusText() {
            try {
                reporter.SetStatusText("");
            } catch (...) {
                // Only the view's text is at stake.
            }
        }
    } clearStatusText{reporter};
    task.SetStatus(kTaskStatusRunning);
    task.SetFailureText("");
    task.SetProgressPosition(0);
    task.SetProgressMax(0);
    task.SetPercentDone(-1);
    reporter.SetPosition(0);
    if (!task.CanExecute()) {
        task.SetStatus(kTaskStatusFailed);
        task.SetPercentDone(0);
        return;
    }
    const IntfPtr<IQ4RBuildProcess_TaskForOutput> current(&task);
    IQ4RBuildProcess_ExecuteTaskArg_Internal* argsInternal = dynamic_cast<IQ4RBuildProcess_ExecuteTaskArg_Internal*>(&taskArgs);
    QS_ASSERT(argsInternal, kUnit);
    struct CurrentTask {
        IQ4RBuildProcess_Variables_Internal& variables;
        IQ4RBuildProcess_ExecuteTaskArg_Internal& args;
        ~CurrentTask() {
            variables.SetCurrentTask(nullptr);
            args.SetCurrentTask(nullptr);
        }
    } currentTask{variables, *argsInternal};
    variables.SetCurrentTask(current);
    argsInternal->SetCurrentTask(current);
    try {
        InstanceOf(task)->Execute(&taskArgs);
        log.Succeeded();
        ProcessMessagesAndCheckBreak();
    } catch (const EQSBreak&) {
        throw;
    } catch (const EAbort&) {
        if (task.GetStatus() == kTaskStatusAbortBuild) throw EAbort("Aborting build process");
        // A task that stops silently while it runs did not do its work.
        if (task.GetStatus() == kTaskStatusRunning) {
            task.SetStatus(kTaskStatusFailed);
            Logger().LogUserWarning("Failed: " + name);
        }
    } catch (const Exception& e) {
        task.SetStatus(kTaskStatusFailed);
        task.SetFailureText(e.Message());
        Logger().LogUserWarning("Failed: " + e.Message());
    } catch (const std::exception& e) {
        task.SetStatus(kTaskStatusFailed);
        task.SetFailureText(e.what());
        Logger().LogUserWarning("Failed: " + std::string(e.what()));
    }
    if (task.GetStatus() == kTaskStatusRunning) task.SetStatus(kTaskStatusDone);
}

}  // namespace vessaro
