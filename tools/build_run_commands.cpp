// The build commands that expand, order and run the declared build tasks for
// outputs named on the command line, in a project made for the run.

#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/markup/parsing_error_place.h"
#include "foundation/base/exit_without_freeing.h"
#include "foundation/base/work_threads.h"
#include "foundation/files/build_file_log.h"
#include "foundation/logging/logger.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/message_places.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/component_interfaces.h"
#include "framework/properties/global_settings.h"
#include "framework/properties/property_system.h"
#include "output/tasks/body_change_judge.h"
#include "project/all_build_tasks.h"
#include "project/build_process_args.h"
#include "project/build_lock.h"
#include "project/build_task.h"
#include "project/outputs/outputs.h"
#include "project/tasks/build_services.h"
#include "project/tasks/dependency_tree.h"
#include "project/tasks/console_progress_view.h"
#include "project/tasks/task_for_output.h"
#include "project/tasks/task_list_executors.h"
#include "project/uptodate/up_to_date_build.h"
#include "project/vessaro_project.h"
#include "foundation/base/ansi_text.h"
#include "tools/image_application.h"
#include "tools/loaded_packages.h"
#include "tools/project_file_arguments.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

struct RunOptions {
    PackageOptions packages;
    std::vector<std::pair<std::string, std::string>> outputs;  // name, engine
    // With a project file: the names of the outputs to build (none: all).
    std::string projectFile;
    std::vector<std::string> outputNames;
    std::uint8_t depth = kBuildDepthNormal;
    bool noop = false;
    bool tree = false;
    int threads = 0;  // --threads: the work threads of the build (0: VESSARO_THREADS, else the cores)
};

bool ReadDepth(const std::string& text, std::uint8_t& depth) {
    const struct {
        const char* name;
        std::uint8_t depth;
    } depths[] = {{"deep", kBuildDepthDeep}, {"normal", kBuildDepthNormal}, {"shallow", kBuildDepthShallow}};
    for (const auto& known : depths)
        if (SameText(text, known.name)) {
            depth = known.depth;
            return true;
        }
    return false;
}

bool ReadRunOptions(const std::string& command, const std::vector<std::string>& args, RunOptions& options) {
    bool understood = true;
    for (size_t i = 0; understood && i < args.size(); ++i) {
        if (ReadPackageOption(args, i, options.packages)) continue;
        if (args[i] == "--noop" && command == "run") {
            options.noop = true;
        } else if (args[i] == "--tree" && command == "plan") {
            options.tree = true;
        } else if (args[i] == "--threads" && i + 1 < args.size() && command == "run") {
            options.threads = WorkThreadCountFromText(args[++i].c_str());
            understood = options.threads > 0;
        } else if (args[i] == "--depth" && i + 1 < args.size()) {
            understood = ReadDepth(args[++i], options.depth);
        } else if (args[i] == "--output" && i + 1 < args.size()) {
            const std::string& value = args[++i];
            options.outputNames.push_back(value);
            const size_t equals = value.find('=');
            if (equals != std::string::npos && equals + 1 < value.size())
                options.outputs.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        } else if (options.projectFile.empty() && !args[i].starts_with("-")) {
            options.projectFile = args[i];
        } else {
            understood = false;
        }
    }
    // Without a project file every output names its engine.
    if (options.projectFile.empty() && options.outputs.size() != options.outputNames.size()) understood = false;
    if (!understood || (options.projectFile.empty() && options.outputs.empty())) {
        std::cerr << "vessaro-tool: usage: vessaro-tool build " << command << " [--appdir DIR] [--package DIR]... "
                  << (command == "run" ? "[--noop] [--threads N] " : "[--tree] ") << "[--depth deep|normal|shallow] "
                  << "(--output NAME=ENGINE... | PROJECT [--output NAME]...)\n";
        return false;
    }
    return true;
}

// Shows the user warnings of the build, such as the failures of tasks, and
// keeps them for the build record.
class WarningLogger final : public TqsBaseLogger {
public:
    void Log(const std::string& text, LogEntryKind kind) override {
        if (kind != LogEntryKind::UserWarning && kind != LogEntryKind::Bug) return;
        std::cerr << "warning: " << text << '\n';
        warnings.push_back(text);
    }
    std::vector<std::string> warnings;
};

// A project of the outputs named, made once the packages are loaded.
IntfPtr<TVessaroProject> MakeProject(const RunOptions& options, IntfPtr<TQ4ROutputs_ReadOnly>& chosen) {
    IntfPtr<TVessaroProject> project(new TVessaroProject);
    const IntfPtr<TQ4ROutputs> outputs(new TQ4ROutputs(*project));
    project->SetOutputs(outputs);
    chosen = IntfPtr<TQ4ROutputs_ReadOnly>(new TQ4ROutputs_ReadOnly);
    for (const auto& [name, engine] : options.outputs) {
        const std::string canonical = CanonicalEngineName(engine);
        chosen->Add(outputs->AddNewForEngine(name, canonical.empty() ? engine : canonical));
    }
    return project;
}

// The project of the file with the outputs named (all when none is). An
// output of the stand-by engine is left out with a warning: nothing can be
// built for it.
IntfPtr<TVessaroProject> LoadProject(const RunOptions& options, IntfPtr<TQ4ROutputs_ReadOnly>& chosen) {
    IntfPtr<TVessaroProject> project = LoadProjectFile(options.projectFile);
    chosen = IntfPtr<TQ4ROutputs_ReadOnly>(new TQ4ROutputs_ReadOnly);
    const IntfPtr<IQ4ROutputs> outputs = project->GetOutputs();
    std::vector<IntfPtr<IQ4ROutput>> wanted;
    for (const std::string& name : options.outputNames) {
        IntfPtr<IQ4ROutput> output = outputs ? outputs->FindByName(name) : nullptr;
        if (!output) throw Exception("The project has no output named " + name);
        wanted.push_back(std::move(output));
    }
    for (int i = 0; options.outputNames.empty() && outputs && i < outputs->GetCount(); ++i)
        wanted.push_back(outputs->GetItem(i));
    for (const IntfPtr<IQ4ROutput>& output : wanted) {
        if (output->GetEngineName() == "Unknown")
            Logger().LogUserWarning("The engine of the output " + output->GetName() +
                                    " is not installed; nothing is built for it.");
        else
            chosen->Add(output);
    }
    return project;
}

void PrintPlan(TBuildTaskPlan& plan, std::ostream& out) {
    IQ4RBuildProcess_TasksForOutput& expanded = *plan.Expanded();
    for (int i = 0; i < expanded.GetCount(); ++i) {
        const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = expanded.GetItem(i);
        out << "task " << task->GetDisplayName() << '\n';
        const IntfPtr<IQ4RBuildProcess_ExecuteAfterTasksForOutput> prerequisites = task->GetPrerequisites();
        for (int j = 0; j < prerequisites->GetCount(); ++j)
            out << "  after " << prerequisites->GetItem(j)->GetTaskForOutput()->GetDisplayName() << ' '
                << prerequisites->GetItem(j)->GetSuccessRequirement() << '\n';
        const IntfPtr<IQ4RBuildProcess_TasksForOutput> dependents = task->GetDependents();
        for (int j = 0; j < dependents->GetCount(); ++j)
            out << "  before " << dependents->GetItem(j)->GetDisplayName() << '\n';
    }
    out << "order\n";
    IQ4RBuildProcess_TasksForOutput& linear = *plan.Linear();
    for (int i = 0; i < linear.GetCount(); ++i) out << "  " << linear.GetItem(i)->GetDisplayName() << '\n';
}

const char* IconName(TTaskRowIcon icon) {
    switch (icon) {
        case TTaskRowIcon::Success:
            return "green";
        case TTaskRowIcon::Failure:
            return "red";
        default:
            return "yellow";
    }
}

// "<task> status <n> <percent>% <icon>"; a task that did not have its turn
// keeps the yellow marker. True when none failed.
bool PrintResults(IQ4RBuildProcess_TasksForOutput& tasks, std::ostream& out) {
    bool allRan = true;
    for (int i = 0; i < tasks.GetCount(); ++i) {
        IQ4RBuildProcess_TaskForOutput& task = *tasks.GetItem(i);
        const std::uint8_t status = task.GetStatus();
        const TTaskRowIcon icon = status == kTaskStatusReset ? TTaskRowIcon::Pending : IconForTask(task);
        out << task.GetDisplayName() << " status " << static_cast<int>(status) << ' ' << task.GetPercentDone()
            << "% " << IconName(icon) << '\n';
        if (status == kTaskStatusFailed || status == kTaskStatusSkipped) allRan = false;
    }
    return allRan;
}

// Each error of the build's messages, with its place
// (DescribeProcessingMessage); the warnings go to the logger on the way.
std::vector<std::string> ErrorsOf(IqsProcessingMessages& messages) {
    FillLinesAndColumnsFromFiles(messages);
    std::vector<std::string> errors;
    for (int i = 0; i < messages.Count(); ++i) {
        const IntfPtr<IqsProcessingMessage> message = messages.GetMessage(i);
        if (IsErrorKind(message->GetKind()))
            errors.push_back(DescribeProcessingMessage(*message));
        else if (message->GetKind() == kMessageWarning)
            Logger().LogUserWarning(DescribeProcessingMessage(*message));
    }
    return errors;
}

void PrintErrors(const std::vector<std::string>& errors) {
    for (const std::string& error : errors) std::cerr << "error: " << error << '\n';
}

// The session that skips a build of a project file when nothing changed;
// nothing without a project file and for --noop runs.
std::unique_ptr<UpToDateBuild> MakeUpToDateBuild(const RunOptions& options, TVessaroProject& project,
                                                 IQ4ROutputs_ReadOnly& outputs) {
    if (options.noop || options.projectFile.empty()) return nullptr;
    return MakeProjectUpToDateBuild(project, outputs, options.depth, options.packages.packages);
}

// A skipped build: the message, then every task as up to date.
void PrintUpToDate(const std::string& message, IQ4RBuildProcess_TasksForOutput& tasks, std::ostream& out) {
    Logger().LogHint(message);
    out << message << '\n';
    for (int i = 0; i < tasks.GetCount(); ++i) out << tasks.GetItem(i)->GetDisplayName() << " status up to date\n";
}

int PlanOrRun(const std::string& command, const std::vector<std::string>& args, std::ostream& out) {
    RunOptions options;
    if (!ReadRunOptions(command, args, options)) return 2;
    if (options.threads > 0) SetWorkThreadCount(options.threads);
    LoadedPackages loaded(options.packages);
    if (loaded.Failed()) return 1;
    // A batch build: nothing is opened, no question waits for an answer.
    loaded.Registry().SetInteractive(false);
    // The user's settings (the help compilers, say) apply as in the program's batch build.
    DefineGlobalSettings(*ThePropertySystem());
    WarningLogger logger;
    const LoggerScope logging(logger);
    try {
        // A second build of the project while one runs would break its files.
        std::optional<ProjectBuildLock> buildLock;
        if (command == "run" && !options.projectFile.empty()) buildLock.emplace(options.projectFile);
        IntfPtr<TQ4ROutputs_ReadOnly> outputs;
        const IntfPtr<TVessaroProject> project =
            options.projectFile.empty() ? MakeProject(options, outputs) : LoadProject(options, outputs);
        // The project's outputs and their settings hold each other.
        struct ReleaseOutputs {
            TVessaroProject& project;
            ~ReleaseOutputs() { project.SetOutputs(nullptr); }
        } releaseOutputs{*project};
        TBuildTaskPlan plan(GetAllBuildTasks(), outputs.get());
        if (command == "plan") {
            PrintPlan(plan, out);
            if (options.tree) {
                out << "tree\n";
                PrintDependencyTree(BuildDependencyTree(*plan.Expanded()), out, 1);
            }
            return 0;
        }
        const std::unique_ptr<UpToDateBuild> upToDate = MakeUpToDateBuild(options, *project, *outputs);
        if (upToDate) JudgeBodyChanges(*upToDate, *project, *outputs);
        if (upToDate && upToDate->Holds()) {
            PrintUpToDate(upToDate->HeldMessage(), *plan.Linear(), out);
            // The last build's warnings and errors again: the same sources
            // give the same messages and exit code.
            out.flush();
            for (const std::string& warning : upToDate->HeldWarnings()) Logger().LogUserWarning(warning);
            const std::vector<std::string> errors = upToDate->HeldErrors();
            PrintErrors(errors);
            // The record takes the stamps of what changed without changing
            // the output.
            upToDate->Finish(true);
            return errors.empty() ? 0 : 1;
        }
        // The image steps read and write pictures through the add-ins.
        const ImageApplication images;
        const IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
        const IntfPtr<IQ4RBuildProcess_TaskListExecutorArgs> runArgs(
            new TQ4RBuildProcess_TaskListExecutorArgs(project, outputs, messages, plan.Linear(), options.depth));
        // Without --noop a task runs its component's instance; with it, a
        // declared task that has none does nothing.
        const IntfPtr<IQ4RBuildProcess_TaskListExecutor_Inner> inner =
            options.noop ? IntfPtr<IQ4RBuildProcess_TaskListExecutor_Inner>(new TQ4RBuildProcess_TaskListExecutor_Inner(
                               MakeConsoleProgressView,
                               [](IQ4XComponent& component) {
                                   IntfPtr<IQ4RBuildProcess_Task> task;
                                   if (component.HasInstance() || component.IsAvailable())
                                       task = Supports<IQ4RBuildProcess_Task>(component.GetActiveInstance().get());
                                   return task ? task : IntfPtr<IQ4RBuildProcess_Task>(new TQ4RBuildProcess_BaseTask);
                               }))
                         : StandardTaskListExecutorInner();
        bool stopped = false;
        try {
            std::optional<BuildFileLogScope> recording;
            if (upToDate) recording.emplace(upToDate->Recorder());
            StandardTaskListExecutorOuter()->Execute(runArgs.get(), inner.get());
        } catch (const EAbort& e) {
            stopped = true;
            out << "stopped" << (e.Message().empty() ? std::string() : ": " + e.Message()) << '\n';
        } catch (const Exception&) {
            if (upToDate) upToDate->Finish(false);
            throw;
        }
        const bool allRan = PrintResults(*plan.Linear(), out);
        // Errors the build collected (a unit or topic file it could not
        // read) fail it, as they fail a batch build.
        out.flush();
        std::vector<std::string> errors = ErrorsOf(*messages);
        PrintErrors(errors);
        const bool clean = !stopped && allRan;
        const bool succeeded = clean && errors.empty();
        // Recorded with its errors when no task failed, so a skipped build
        // ends as the full one did.
        if (upToDate) upToDate->Finish(clean, std::move(errors), logger.warnings);
        // The build's model is left to the kernel (never in tests or
        // sanitizer builds): the record is written, the lock goes with the
        // process.
        EndProgramIfAllowed(succeeded ? 0 : 1);
        return succeeded ? 0 : 1;
    } catch (const EAbort&) {
        return 1;
    } catch (const Exception& e) {
        std::cerr << "vessaro-tool: " << ErrorWithPlace(e) << '\n';
        return 1;
    }
}

}  // namespace

void AddBuildRunCommands(CommandTable& table) {
    table.push_back({"build plan", "[--appdir DIR] [--package DIR]... [--tree] (--output NAME=ENGINE... | PROJECT [--output NAME]...)",
                     "loads the packages as 'build tasks' does, makes a project with the outputs named (engine "
                     "WinHelp, PlainHTML or HTMLHelp, any letter case) or loads the project file and takes the "
                     "outputs named (all when none is; outputs of an engine not installed are left out), expands the declared tasks for them and prints each expanded "
                     "task with the tasks it runs after (and their requirements) and before, then the order they "
                     "run in; with --tree then the dependency tree of the build-task viewer; an error (an undeclared task, a cycle) gives exit code 1",
                     kAnyArgumentCount, [](const std::vector<std::string>& args, std::ostream& out) {
                         return PlanOrRun("plan", args, out);
                     }});
    table.push_back({"build run",
                     "[--appdir DIR] [--package DIR]... [--noop] [--depth deep|normal|shallow] "
                     "(--output NAME=ENGINE... | PROJECT [--output NAME]...)",
                     "plans as 'build plan' does and runs the tasks with the console progress view (Ctrl+C breaks "
                     "the build, a second one ends the program); with --noop a declared task without instance does "
                     "nothing. Prints each task's status, percent done and icon, then each warning of the build's "
                     "messages as 'warning: PLACE: TEXT' and each error (a unit or topic file it could not read, a "
                     "doc comment's markup error) as 'error: PLACE: TEXT', PLACE being FILE:LINE:COLUMN with the "
                     "symbol in parentheses when known; exit code 1 when a task failed, the build "
                     "had errors or the run stopped, or at once when another build of the project file runs "
                     "(LocalCache/Build.lock). A project file's build with nothing changed since its last clean "
                     "build (LocalCache/BuildRecord.txt) is skipped: the message, then each task 'up to date'",
                     kAnyArgumentCount, [](const std::vector<std::string>& args, std::ostream& out) {
                         return PlanOrRun("run", args, out);
                     }});
}

}  // namespace vessaro::tool
