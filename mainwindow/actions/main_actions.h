#pragma once
// The main window's commands: the class-library actions its menus and
// toolbars show (caption, hint, picture, shortcut, enabled and visible
// state), what each runs, the update that keeps each enabled state right
// when the message loop goes idle, and the closing step of Exit and of the
// window's close box. The window they work on is reached through
// MainActionsWindow; without one the project-bound updates leave their
// actions as they are.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/object.h"
#include "framework/actions/actions_class_library.h"

namespace vessaro {

class IQ4ROutput;
class IqsInfoNode;
class IqsWriteableInfoNode;
class MainWindowController;

// What the actions need of the main window.
class MainActionsWindow {
public:
    virtual ~MainActionsWindow() = default;
    virtual bool HasProject() = 0;
    virtual bool IsProjectModified() = 0;
    virtual void ClearProjectModified() = 0;
    // Saves the open project (the save dialog for an untitled one).
    virtual void SaveProject() = 0;
    // Saves the open project under a name the user chooses (cancelling
    // stops silently and changes nothing).
    virtual void SaveProjectAs() = 0;
    // Opens any file: a project, an older project to convert, a document.
    virtual bool LoadFile(const std::string& fileName) = 0;
    // Builds with that depth (0 deep, 1 normal, 2 shallow) the outputs the
    // toolbar's combo names.
    virtual void Build(std::uint8_t depth) = 0;
    virtual bool ShowPropertiesPage() = 0;
    virtual void ShowInfoPage() = 0;
    virtual void ShowOpenDocumentsPage() = 0;
    // The next click asks the clicked control for its help.
    virtual void EnterContextHelp() = 0;
    // Ends the message loop; the window is not asked again.
    virtual void Terminate() = 0;
};

// One action of the table.
class TMainAction final : public TAction {
public:
    TMainAction(std::string name, std::string shortcut) : name_(std::move(name)), shortcut_(std::move(shortcut)) {}

    bool Execute() override;
    bool Update() override;

    const std::string& Name() const { return name_; }
    // "Ctrl+S", "F9", "Ctrl+Shift+P"; empty without one.
    const std::string& Shortcut() const { return shortcut_; }
    bool GetVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    std::function<void()> onExecute;
    // Sets the enabled state (and the caption where it changes); empty
    // when the action keeps its state.
    std::function<void(TMainAction&)> onUpdate;

private:
    std::string name_;
    std::string shortcut_;
    bool visible_ = true;
};

class TdmMainActions {
public:
    TdmMainActions();
    TdmMainActions(const TdmMainActions&) = delete;
    TdmMainActions& operator=(const TdmMainActions&) = delete;

    // The window the actions work on; nullptr when there is none.
    void SetWindow(MainActionsWindow* window) { window_ = window; }
    MainActionsWindow* Window() const { return window_; }
    // The main window's logic the explorer's commands run on (opening unit
    // docs, builds); nullptr when there is none.
    void SetController(MainWindowController* controller) { controller_ = controller; }
    MainWindowController* Controller() const { return controller_; }
    // Where VessaroBrowser lies: the program's own directory unless set.
    void SetProgramDirectory(std::string directory) { programDirectory_ = std::move(directory); }
    std::string ProgramDirectoryOfBrowser() const;
    // The program Browse starts: VessaroBrowser in that directory (the build
    // and the system install lay both programs in one folder).
    std::string BrowserProgram() const;

    // The explorer's side, set by the window that hosts the explorer: its
    // selected project node, and selecting the project node of an ID
    // (which raises when there is none).
    std::function<IntfPtr<IqsWriteableInfoNode>()> selectedProjectNode;
    std::function<void(const std::string& nodeID)> gotoProjectNode;
    // The New menu's two wizards (save question first), set by the window.
    std::function<void()> newApplicationHelpProject;
    std::function<void()> newLibraryHelpProject;

    // In table order.
    const std::vector<std::unique_ptr<TMainAction>>& Actions() const { return actions_; }
    // By name without regard to case ("acDeepBuild"); nullptr when unknown.
    TMainAction* Find(const std::string& name) const;
    // Like Find, but an unknown name is a programming error.
    TMainAction& Get(const std::string& name) const;

    // Every update of the table: what the idle loop runs.
    void UpdateAll();

    // Before the window closes: the project-save question when the project
    // is modified (Cancel stops silently), then every open document closed.
    // Once Exit has passed it, the window's own closing asks nothing more.
    void CloseStep();

    // Runs the action of the application's action system of that name (any
    // case) with the tag and context given; the wizards' way to run one.
    // False when there is no such action or it did not run.
    bool ExecuteNamedAction(const std::string& name, int tag, int reserved, IntfPtr<IInterface> context);
    // Selects the project-tree node of that ID; the explorer must be there.
    void GotoProjectNode(const std::string& nodeID);
    // The explorer's selected project node; nil without an explorer.
    IntfPtr<IqsInfoNode> GetSelectedProjectNode() const;
    // The output of the selected project node; nil when none is selected.
    IntfPtr<IQ4ROutput> GetSelectedOutput() const;

    // The global categories document opened, copied from the default file
    // the program ships when it is not there yet.
    void EditGlobalCategoriesDoc();
    // The same over given files: an existing global file is never
    // overwritten; a missing default file is shown and stops silently.
    void EditGlobalCategoriesDoc(const std::string& globalFile, const std::string& defaultFile);
    // The version-check page opened in the user's web browser; without a
    // server ("UpgradeCheckServer") the user is told so.
    void CheckForUpgrades();
    // Its address for that server and version.
    static std::string UpgradeCheckAddress(const std::string& server, const std::string& version);
    // The selected output's result file opened, or offered to be built.
    void OpenCurrentOutput();
    // VessaroBrowser started on the selected output's run-time database; an
    // output whose engine writes none is refused naming it.
    void InvokeBrowser();
    // The selected output's run-time database; empty when its engine writes
    // none. Raises "No output selected" without one.
    std::string SelectedRuntimeDatabase() const;

private:
    TMainAction& Add(const std::string& name, const std::string& caption, const std::string& hint, int image,
                     const std::string& shortcut = {});
    void Define();
    // The update of the actions that need an open project.
    std::function<void(TMainAction&)> NeedsProject();
    // The open dialog on project files, then LoadFile.
    void OpenFileThroughDialog();
    void Exit();
    // The closing step's question and the documents closed.
    void SaveAndCloseAll();

    MainActionsWindow* window_ = nullptr;
    MainWindowController* controller_ = nullptr;
    std::string programDirectory_;
    std::vector<std::unique_ptr<TMainAction>> actions_;
    bool exitConfirmed_ = false;
};

}  // namespace vessaro
