#pragma once
// The main window's logic without a window: the open project (loaded,
// converted, saved and closed, with its questions), the files the user opens
// or drops, the output combo, the recent projects, the caption, unit and
// schema documentation files, the old registry settings, the build entry
// that every build goes through (the outputs to build, the missing-files
// check, the tasks expanded, ordered and run by the registry's build
// services), and the batch build of the command-line project with its errors
// written to the batch log. The Qt window draws this controller and calls it;
// the batch program drives it alone.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/base/object.h"
#include "framework/application/recent_files.h"
#include "mainwindow/base/main_window_services.h"
#include "project/batch/batch_builder.h"

namespace vessaro {

class IQ4ROutput;
class IQ4ROutputs_ReadOnly;
class IQ4RBuildProcess_TasksForOutput;
class IqsProcessingMessages;
class IQ4XStatusReporter;
class TVessaroProject;

// Where the main window keeps its settings, below the current user's root.
inline constexpr const char* kMainWindowRegistryRoot = "\\Software\\Orvikdata\\Vessaro\\1.0";
inline constexpr const char* kMainFormPlacementKey = "\\Software\\Orvikdata\\Vessaro\\1.0\\MainForm";
inline constexpr const char* kMainToolbarsKey = "\\Software\\Orvikdata\\Vessaro\\1.0\\Toolbars";
// The recent projects: a recent-file list under the key, in the group
// (string values "1" to "10" of the subkey "Projects"), newest first.
inline constexpr const char* kRecentProjectsKey = "\\Software\\Orvikdata\\Vessaro\\1.0\\MRU Items";
inline constexpr const char* kRecentProjectsGroup = "Projects";
inline constexpr int kMaxRecentProjects = 10;

// The window's caption without a project file.
inline constexpr const char* kMainWindowCaption = "Vessaro 1.0";
// The open dialog's filter; its first entry (project files) is chosen.
inline constexpr const char* kOpenProjectFilter =
    "Vessaro Project|*.Q4RProject|Old Library Help Project|*.LibHPJ|Old (End User) Help Project|*.UserHPJ";

// One entry of the toolbar's output combo: an output of the project, or the
// last entry "All" (outputID 0).
struct OutputComboItem {
    std::string text;
    // In the application's 16 x 16 image list; -1 for none.
    int imageIndex = -1;
    std::int32_t outputID = 0;
    bool all = false;
};

// How the tasks of the last build that ran to its end came out, by the
// icons of their rows.
struct BuildSummary {
    int tasks = 0;
    int succeeded = 0;
    int partial = 0;
    int failed = 0;
    // Not run: the tasks of an output refused before the build ran.
    int skipped = 0;
    // Error messages (kinds 2 and 3) of the build; with any, the message
    // viewer showed them all (interactive), else it was cleared.
    int errors = 0;
};

// What a build of a project without outputs says.
inline constexpr const char* kNoOutputToBuildText =
    "The project has no output to build yet. Add one: select \"Outputs\" in the project tree and click \"Add "
    "output\" on its toolbar (or right-click it).";

class MainWindowController final : public IBatchBuildWindow, public MainWindowServices {
public:
    // interactive: a user answers the dialogs; else the batch defaults hold.
    // An interactive controller installs itself as the main-window services
    // and the project save action, reads the recent projects, and removes
    // both when it goes.
    explicit MainWindowController(bool interactive);
    // Drops the project without asking anything.
    ~MainWindowController() override;
    MainWindowController(const MainWindowController&) = delete;
    MainWindowController& operator=(const MainWindowController&) = delete;

    bool Interactive() const { return interactive_; }
    bool HasProject() const { return static_cast<bool>(project_); }
    // Nil while no project is open.
    TVessaroProject* Project() const { return project_.get(); }
    // A project is open and modified.
    bool IsProjectModified() const;
    // "Vessaro 1.0", followed by "  -  " and the project file's name without
    // directory while the open project has a file name; a "*" before the
    // name while the project is modified.
    std::string Caption() const;

    // Runs before the project is saved, closed or built: the explorer's
    // pending editor input goes into the project. Set by the window.
    std::function<void()> saveCurrentEditor;
    // Told of the project the window shows: the new one once it is open,
    // nil before the open one is dropped. Set by the window.
    std::function<void(TVessaroProject* project)> projectChanged;
    // Where unit-doc refreshes report; may stay nil.
    void SetStatusReporter(IntfPtr<IQ4XStatusReporter> reporter);

    // A new untitled project, as at start-up; the one before is dropped
    // without a question.
    void NewUntitledProject();
    // Opens any file (the File menu, drops, the recent list): project files
    // (".Q4RProject", ".LibHPJ", ".UserHPJ", any case) through OpenProject,
    // every other file in the editor the document-editor add-ins choose.
    // Raises "File doesn't exist: <name>" for a missing file. True when a
    // project or document was opened.
    bool LoadFile(const std::string& fileName);
    // The interactive start's project: the one the command line names
    // (GetProjectFileFromCommandLine) is opened. Whatever fails is shown in
    // an error box with its message and the window goes on (a silent stop
    // shows nothing). True when a project was opened.
    bool OpenCommandLineProject(const std::vector<std::string>& args);
    // Each file in order, as when they are dropped on the window.
    void LoadFiles(const std::vector<std::string>& fileNames);
    // Closes the open project (asking to save it), then loads the file as
    // the new one; an interactive controller closes every open document
    // (asking to save each changed one; Cancel keeps the project open) and
    // empties the messages of the project before. The file goes on the
    // recent projects and the output combo is refilled with the default
    // output selected. Raises what the load raises;
    // no project is open then. An older project file (".LIBHPJ",
    // ".USERHPJ") is converted first when the user agrees (else the silent
    // abort); an existing new file is replaced only when the user agrees to
    // that too: the new file beside it, the old one kept with the extension
    // ".~" + its extension in capitals and taken off the recent projects.
    // False for any other file.
    bool OpenProject(const std::string& fileName) override;
    // When a project is open: the save question (AskSaveProject), then the
    // project is dropped and the output combo emptied. Cancel stops silently
    // (EAbort) with the project still open. Returns true.
    bool CloseProject();
    // Saves the open project; one without a file name asks for one first
    // (cancelling stops silently and leaves it without a name). Nothing
    // without a project.
    void SaveProject();
    // Asks for a new file name (starting at the present one), then saves the
    // project under it; cancelling stops silently and changes nothing.
    void SaveProjectAs();
    // For an open, modified project only: "Save changes to project?" with
    // Yes (save), No (go on) and Cancel (silent stop).
    void AskSaveProject();

    // The toolbar's output combo: the outputs of the project in order, then
    // "All". Empty until the first refill and without a project.
    const std::vector<OutputComboItem>& OutputComboItems() const { return comboItems_; }
    // The selected entry; -1 for none.
    int OutputComboSelection() const { return comboSelection_; }
    // -1 clears the selection; an index out of range is refused.
    void SelectOutputComboItem(int index);
    // Refills the combo from the project (the window does so on every
    // drop-down). The selected output stays selected while it is still in
    // the project; without a project the combo is emptied.
    void RefreshOutputCombo();
    // Selects the project's default output when it has one in the combo.
    void SelectDefaultOutput();

    // The recent projects, newest first, at most kMaxRecentProjects.
    const std::vector<std::string>& RecentProjects() const { return recent_.Files(); }
    // The list itself, for the Reopen menu; it stores itself only in an
    // interactive controller.
    TqsRecentFileList& RecentProjectList() { return recent_; }
    // Reads them from the registry.
    void LoadRecentProjects();
    // Moves the recent lists of older versions into the list's key;
    // failures are ignored.
    void MoveOldRecentProjectLists();
    // The first run's offer to move the settings of older versions into this
    // version's keys (only when they exist); No skips, Cancel stops
    // silently. The recent projects are read again.
    void ConvertOldRegistrySettings();

    // Refreshes the unit-doc file of the source file from its source. The
    // file group needs a documentation directory; a unit-doc file open in
    // an editor is not touched: its editor is activated and the refresh
    // refused.
    void SyncUnitDoc(TQ4RSourceDirectory& fileGroup, IQ4RSourceFile& sourceFile);
    void OpenUnitDoc(TQ4RSourceDirectory& fileGroup, IQ4RSourceFile& sourceFile, bool syncFirst) override;
    bool OpenDBSchemaDoc(const std::string& fileName) override;

    // The one entry of every build: the output given, or all outputs, or
    // the output chosen in the combo ("All": every output). Modified
    // documents are offered to be saved first. Nothing without a project.
    void Build(std::uint8_t depth, IQ4ROutput* output, bool allOutputs) override;
    // The build pipeline for those outputs of the project.
    void RunBuild(std::uint8_t depth, TVessaroProject& project, IQ4ROutputs_ReadOnly& outputs);

    IntfPtr<IQ4ROutputs_ReadOnly> MakeListOfOneOutput(IQ4ROutput* output);
    // Every output of the project in order; an output whose engine is not
    // installed is left out with a user warning.
    IntfPtr<IQ4ROutputs_ReadOnly> MakeListOfAllOutputs(TVessaroProject& project);
    // The combo's choice: its selection, else the default output, else the
    // first entry when there are two or more; "All" gives every output.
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
    // "Failed: <task>: <why>" for each task whose row ended with the red
    // face (the reason it raised, else failureText's, else what the row
    // tells), then one "Skipped: ..." line per refused output. The window's
    // build adds them to its messages as errors. With ranOnly (a build the
    // user stopped) the tasks that never ran or were stopped running are
    // left out.
    std::vector<std::string> FailedTaskLines(IQ4RBuildProcess_TasksForOutput& tasks, bool ranOnly = false) const;
    std::function<std::string(const std::string& displayName)> failureText;

    // The command-line build: RunBatchBuild over this window. Asserts that
    // the controller is not interactive.
    void BatchBuild(const std::vector<std::string>& args,
                    const std::function<void(TQ4RBatchBuilder&)>& prepare = nullptr);

    const BuildSummary& LastBuild() const { return lastBuild_; }

private:
    // Drops the project without a question.
    void DropProject();
    // Every open document closed, each changed one offered to be saved
    // (Cancel stops silently).
    void CloseDocuments();
    // The message viewer's list of the project before is emptied.
    void ClearMessages();
    void SaveProjectFile(TVessaroProject& project);
    void ConvertAndOpen(const std::string& fileName, const std::string& extension);
    void AddRecentProject(const std::string& fileName);
    void RemoveRecentProject(const std::string& fileName);
    void OfferToSaveDocuments();

    bool interactive_;
    IntfPtr<TVessaroProject> project_;
    BuildSummary lastBuild_;
    IntfPtr<IQ4XStatusReporter> statusReporter_;
    std::vector<OutputComboItem> comboItems_;
    int comboSelection_ = -1;
    TqsRecentFileList recent_{kRecentProjectsKey, kRecentProjectsGroup, kMaxRecentProjects};
};

}  // namespace vessaro
