#pragma once
// The program's main window: menus and toolbars over the main actions (the
// toolbars built from Toolbar97 models measured with the window's font),
// the output combo, the explorer frame above the message panel in a
// splitter, the status bar, file drops, the caption, and placement and
// toolbar state kept in the registry. It draws MainWindowController and
// hands the user's commands to it; the application object reaches it as
// its main window.

#include <QMainWindow>
#include <map>
#include <memory>
#include <string>

#include "framework/actions/action_bars_toolbar97.h"
#include "framework/application/main_window_host.h"
#include "mainwindow/actions/main_actions.h"
#include "mainwindow/reporting/main_message_grid.h"

class QAction;
class QMenu;
class QSplitter;
class QToolBar;

namespace vessaro {

class MainWindowController;
class TExplorerFrame;
class TMainStatusBar;
class TMessageGridWidget;
class TOutputCombo;
class TRecentFilesMenu;
class TVessaroProject;

class TMainWindow final : public QMainWindow,
                          public IqsMainWindow,
                          public MainActionsWindow,
                          public MessagePanel {
public:
    // The actions must outlive the window; programDirectory holds
    // html/welcome.html. Placement and toolbar state are restored here.
    TMainWindow(TdmMainActions& actions, std::string programDirectory, QWidget* parent = nullptr);
    // Saves placement and toolbar state; lets go of the status reporter.
    ~TMainWindow() override;

    // The controller the commands go to (not owned); set once it exists.
    void SetController(MainWindowController* controller);
    MainWindowController* Controller() const { return controller_; }
    // The grid the window's message panel shows.
    void SetMessageGrid(IntfPtr<TMessageGrid_AppSpecific> grid);

    // The explorer, an untitled project and the welcome page.
    void InitGUISystem();
    // True once: the first paint's work is due.
    bool TakeFirstPaint();
    // The status bar becomes the program's progress-bar status reporter's.
    void BindStatusReporter();

    // Runs every action's update and shows the states: what the idle loop does.
    void UpdateActions();
    // The caption and the output combo drawn from the controller again.
    void RefreshFromController();
    void RedrawOutputCombo();

    // IqsMainWindow
    std::string GetCaption() override;
    void SetCaption(const std::string& caption) override;
    int GetLeft() override { return x(); }
    void SetLeft(int value) override { move(value, y()); }
    int GetTop() override { return y(); }
    void SetTop(int value) override { move(x(), value); }
    int GetWidth() override { return width(); }
    void SetWidth(int value) override { resize(value, height()); }
    int GetHeight() override { return height(); }
    void SetHeight(int value) override { resize(width(), value); }
    bool GetVisible() override { return isVisible(); }
    void SetVisible(bool visible) override { setVisible(visible); }
    std::string GetStatusText() override;
    void SetStatusText(const std::string& text) override;
    void DockViewContainer(IqsViewContainer* container) override;
    void ShowOpenDocuments(IqsViewContainer* container) override;
    IntfPtr<IqsViewContainer> GetActiveViewContainer() override { return activeContainer_; }
    ImageListControl* CommandImages() override { return &commandImages_; }
    ImageListControl* DocumentTypeImages() override { return &documentTypeImages_; }

    // MainActionsWindow
    bool HasProject() override;
    bool IsProjectModified() override;
    void ClearProjectModified() override;
    void SaveProject() override;
    void SaveProjectAs() override;
    bool LoadFile(const std::string& fileName) override;
    void Build(std::uint8_t depth) override;
    bool ShowPropertiesPage() override;
    void ShowInfoPage() override;
    void ShowOpenDocumentsPage() override;
    void EnterContextHelp() override;
    void Terminate() override;

    // MessagePanel
    int PanelHeight() override;
    void SetPanelHeight(int height) override;
    WindowControl* GridParent() override { return &gridParent_; }
    void GridChanged() override;

    // What tests and the screenshots reach.
    QAction* ActionOf(const std::string& name) const;
    QMenu* FileMenu() const { return fileMenu_; }
    QMenu* RecentMenu() const { return recentMenu_; }
    QMenu* ToolsMenu() const { return toolsMenu_; }
    QToolBar* Toolbar(const QString& objectName) const;
    const TqsToolbar97& ToolbarModel(int index) const { return *toolbarModels_.at(index); }
    TOutputCombo* OutputCombo() const { return combo_; }
    TExplorerFrame* Explorer() const { return explorer_; }
    TMainStatusBar* MainStatusBar() const { return statusBar_; }
    QSplitter* Splitter() const { return splitter_; }
    QWidget* MessagesPanel() const { return messagesPanel_; }
    TMessageGridWidget* GridWidget() const { return gridWidget_; }
    // Files dropped on the window open in this order.
    void DropFiles(const QStringList& files);
    // Help > Help Topics (F1): the focused control, then each one around it,
    // that offers help of its own (IQ4XContextHelpProvider) is asked; when
    // none shows any, the manual page of the focused part opens.
    void HelpTopics();
    // The page a window names (kManualPageProperty) from the focused control
    // outwards; the Properties page's by its node; else the contents.
    std::string ManualPageOf(QWidget* focus);
    // The keyboard goes to the active document's editor (after a file
    // opened, the text editor a broken topic file is repaired in too).
    void FocusActiveDocument();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The first show keeps the restored window, frame and all, on its screen.
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct PanelControl final : WindowControl {};

    void MakeActions();
    void MakeMenus();
    void FillToolsMenu();
    void MakeToolbars();
    // A toolbar drawn from its model: a button per model button (the action
    // its action stands for, or the New menu), a separator per separator.
    QToolBar* DrawToolbar(const QString& title, const QString& objectName, TqsToolbar97& model, bool textBeside);
    // Runs a command of the window through the guard, then refreshes.
    template <class Command>
    void Run(Command&& command);
    void RestoreLayout();
    void SaveLayout();
    // The explorer's trees over the project; nil closes it there.
    void ShowProjectInExplorer(TVessaroProject* project);

    TdmMainActions& actions_;
    std::string programDirectory_;
    MainWindowController* controller_ = nullptr;
    IntfPtr<TMessageGrid_AppSpecific> grid_;
    std::map<const TMainAction*, QAction*> qactions_;
    std::vector<std::unique_ptr<TqsToolbar97>> toolbarModels_;
    QMenu* fileMenu_ = nullptr;
    QMenu* newMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMenu* toolsMenu_ = nullptr;
    // The controller's recent projects in recentMenu_, while there is a controller.
    std::unique_ptr<TRecentFilesMenu> recentList_;
    QAction* logging_ = nullptr;
    TOutputCombo* combo_ = nullptr;
    TExplorerFrame* explorer_ = nullptr;
    TMainStatusBar* statusBar_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QWidget* messagesPanel_ = nullptr;
    TMessageGridWidget* gridWidget_ = nullptr;
    PanelControl gridParent_;
    IntfPtr<IqsViewContainer> activeContainer_;
    ImageListControl commandImages_{16, 16};
    ImageListControl documentTypeImages_{16, 16};
    bool firstPaintDone_ = false;
    bool shown_ = false;
    bool comboFilling_ = false;
};

}  // namespace vessaro
