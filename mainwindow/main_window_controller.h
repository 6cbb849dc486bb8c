#pragma once
// The main window's logic without a window: the open project (opened and
// closed), the build entry that every build goes through (the outputs to
// build, the missing-files check, the tasks expanded, ordered and run by the
// registry's build services), and the batch build of the command-line
// project with its errors written to the batch log. The GUI's window draws
// this controller; the batch program drives it alone.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/base/object.h"
#include "project/batch/batch_builder.h"

namespace vessaro {

class IQ4ROutput;
class IQ4ROutputs_ReadOnly;
class IQ4RBuildProcess_TasksForOutput;
class IqsProcessingMessages;
class TVessaroProject;

// How the tasks of the last build that ran to its end came out, by the
// icons of their rows.
struct BuildSummary {
    int tasks = 0;
    int succeeded = 0;
    int partial = 0;
    int failed = 0;
};

class MainWindowController final : public IBatchBuildWindow {
public:
    // interactive: a user answers the dialogs; else the batch defaults hold.
    explicit MainWindowController(bool interactive);
    // Closes the project without asking anything.
    ~MainWindowController() override;
    MainWindowController(const MainWindowController&) = delete;
    MainWindowController& operator=(const MainWindowController&) = delete;

    bool Interactive() const { return interactive_; }
    bool HasProject() const { return static_cast<bool>(project_); }
    // Nil while no project is open.
    TVessaroProject* Project() const { return project_.get(); }

    // A new untitled project, as at start-up.
    void NewUntitledProject();
    // Closes the open project, then loads the file as the new one. Raises
    // what the load raises; no project is open then. An older project file
    // (".LIBHPJ", ".USERHPJ") is converted first when the user agrees (else
    // the silent abort): the new file beside it, the old one kept with the
    // extension ".~" + its extension in capitals. False for any other file.
    bool OpenProject(const std::string& fileName) override;
    // Drops the open project (its outputs released); nothing is saved.
    void CloseProject();

    // The one entry of every build: the output given, or all outputs, or
    // the selected one (the default output, else the first).
    void Build(std::uint8_t depth, IQ4ROutput* output, bool allOutputs) override;
    // The build pipeline for those outputs of the project.
    void RunBuild(std::uint8_t depth, TVessaroProject& project, IQ4ROutputs_ReadOnly& outputs);

    IntfPtr<IQ4ROutputs_ReadOnly> MakeListOfOneOutput(IQ4ROutput* output);
    // Every output of the project in order; an output whose engine is not
    // installed is left out with a user warning.
    IntfPtr<IQ4ROutputs_ReadOnly> MakeListOfAllOutputs(TVessaroProject& project);
    IntfPtr<IQ4ROutputs_ReadOnly> MakeListOfOutputsToBuild();

    // Batch mode: each error message (kinds 2 and 3) of the build goes to
    // the batch log, each warning to the logger as a user warning, in the
    // order of their files and places, each with its file, line, column and
    // symbol (DescribeProcessingMessage).
    void LogBatchErrors(IqsProcessingMessages& messages);
    // Batch mode: each task whose row ended with the red face goes to the
    // batch log as "Failed: <task>: <why>". failureText gives the reason a
    // task failed (the text of its exception), empty when unknown.
    void LogFailedTasks(IQ4RBuildProcess_TasksForOutput& tasks);
    std::function<std::string(const std::string& displayName)> failureText;

    // The command-line build: RunBatchBuild over this window. Asserts that
    // the controller is not interactive.
    void BatchBuild(const std::vector<std::string>& args,
                    const std::function<void(TQ4RBatchBuilder&)>& prepare = nullptr);

    const BuildSummary& LastBuild() const { return lastBuild_; }

private:
    bool interactive_;
    IntfPtr<TVessaroProject> project_;
    BuildSummary lastBuild_;
};

}  // namespace vessaro
