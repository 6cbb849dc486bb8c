// The program's main window.

#include "mainwindow/qt/main_window.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>
#include <QWhatsThis>

#include "foundation/base/errors.h"
#include "foundation/base/huge_page_heap.h"
#include "foundation/host/dialogs.h"
#include "foundation/host/status_reporter.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "foundation/logview/log_viewer.h"
#include "foundation/qt/cursor_scopes.h"
#include "foundation/qt/guard.h"
#include "foundation/qt/qt_text.h"
#include "framework/actions/action_bars_builder.h"
#include "framework/actions/info_node_trees.h"
#include "framework/application/document_interfaces.h"
#include "framework/application/manual_pages.h"
#include "framework/application/vessaro_application.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/q4x_objects.h"
#include "framework/qt/image_list_pixmaps.h"
#include "framework/qt/message_grid_widget.h"
#include "framework/qt/recent_files_menu.h"
#include "framework/qt/window_placement.h"
#include "mainwindow/main_window_controller.h"
#include "mainwindow/qt/about_window.h"
#include "mainwindow/qt/command_images.h"
#include "mainwindow/qt/explorer_frame.h"
#include "mainwindow/qt/main_status_bar.h"
#include "mainwindow/qt/new_project_wizards.h"
#include "mainwindow/qt/output_combo.h"
#include "mainwindow/qt/side_bar_menu.h"
#include "platform/registry.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

// Builds the main window and ties together the command models, the explorer, the message panel,
// the toolbars, the status bar and the controller that holds the project's state. Commands from
// menus and buttons go through Run, which executes them under Guarded, redraws from the controller
// and copies the models' state to the Qt actions; the idle event loop repeats that copy. The
// controller arrives after construction through SetController, so queries allow for its absence
// while operations assert it. The window also puts callbacks to itself into the shared command
// models, which the destructor clears.
const char* const kUnit = "F_Main";

// Reports opening files through the program's status reporter (the status
// bar's text and progress bar) while the scope runs.
class TOpeningReport {
public:
    // The old status text is read in the initializer, before the task text replaces it. One step
    // of two is reported at once, so the bar stands at half until the scope ends.
    explicit TOpeningReport(const std::string& what) : saved_(ProgressBarStatusReporter().GetStatusText()) {
        TL1ProgressBarStatusReporter& reporter = ProgressBarStatusReporter();
        reporter.SetTaskText("Opening " + what + "...");
        reporter.BeginProgress(2);
        reporter.SetProgress(1);
    }
    // Runs on an exception too, so a failed open does not leave the bar showing. The saved text is
    // written after the progress has ended, which makes it the last text shown.
    ~TOpeningReport() {
        TL1ProgressBarStatusReporter& reporter = ProgressBarStatusReporter();
        reporter.EndProgress();
        reporter.SetStatusText(saved_);
    }
    // A copy would end the progress and write the old text back a second time.
    TOpeningReport(const TOpeningReport&) = delete;
    TOpeningReport& operator=(const TOpeningReport&) = delete;

private:
    std::string saved_;
};

// What the Help button's What's This says of a command.
std::string MainActionWhatsThis(const std::string& name) {
    static const std::pair<const char*, const char*> texts[] = {
        {"acClose", "Ends the program, asking first to save a changed project."},
        {"acFileOpen", "Opens a project, or any other file in its editor."},
        {"acProjectOpen", "Opens a project file (.Q4RProject); an older project file is converted first."},
        {"acSave", "Saves the document shown in the editor, or the project when no open document has changes."},
        {"acSaveProject", "Saves the project."},
        {"acSaveProjectAs", "Saves the project under another name, in any folder."},
        {"acSaveAll", "Saves the project and every changed document."},
        {"acCloseDocument", "Closes the document shown in the editor, asking first to save its changes."},
        {"acDeepBuild", "Builds the output chosen in the list beside it (F9): the help pages, contents and index."},
        {"acNormalBuild", "Builds the chosen output at the normal depth."},
        {"acShallowBuild", "Builds the chosen output at the shallow depth."},
        {"acView_Properties", "Shows the Properties page: the editor of the selected node."},
        {"acView_Info", "Shows the Info page with the welcome page."},
        {"acView_OpenDocuments", "Shows the open documents."},
        {"acContextHelp", "Click it, then any part of the window to learn what it is."},
        {"acEditGlobalCategoriesDoc", "Opens the documentation of your categories, shared by every project."},
    };
    // The whole name has to match. A command without an entry gets an empty text, and so no What's
    // This of its own.
    for (const auto& [action, text] : texts)
        if (name == action) return text;
    return {};
}

}  // namespace

// Makes the complete window without a controller. Until SetController is called, HasProject
// answers false and the outputs list shows only its starting entries.
TMainWindow::TMainWindow(TdmMainActions& actions, std::string programDirectory, QWidget* parent)
    : QMainWindow(parent), actions_(actions), programDirectory_(std::move(programDirectory)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromLatin1(kMainWindowCaption));
    setAcceptDrops(true);
    resize(900, 640);

    explorer_ = new TExplorerFrame(&commandImages_);
    // An Info-page link names a command of the window or an action of the
    // action system.
    explorer_->SetActionRunner([this](const std::string& name) {
        // The window's own commands come before an action of the same name in the action system. A
        // command that was found reports true whatever came of it; only the action system's own
        // answer can turn the result to false, as does a missing application.
        if (TMainAction* action = actions_.Find(name)) {
            Run([action] { action->Execute(); });
            return true;
        }
        const IntfPtr<IqsQ4XApplication>& app = TheQ4XApp();
        return app && app->GetActionSystem() && app->GetActionSystem()->ExecuteByName(name, 0, nullptr, nullptr);
    });
    // Made without a parent, like the explorer. Adding both to the splitter, and the splitter to
    // the window, gives them their parents, and with those the owner that deletes them.
    messagesPanel_ = new QWidget;
    messagesPanel_->setObjectName(QStringLiteral("pnlMessages"));
    auto* messagesLayout = new QVBoxLayout(messagesPanel_);
    messagesLayout->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(Qt::Vertical);
    splitter_->setObjectName(QStringLiteral("Splitter1"));
    splitter_->addWidget(explorer_);
    splitter_->addWidget(messagesPanel_);
    // Only the explorer grows and shrinks with the window; the message panel keeps its height. The
    // panel may collapse to 0, which is how it is hidden, but the explorer may not.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    splitter_->setCollapsible(0, false);
    setCentralWidget(splitter_);
    messagesPanel_->setProperty(kManualPageProperty, QString::fromLatin1(kManualBuildingPage));
    messagesPanel_->setWhatsThis(QStringLiteral(
        "The messages of the last build or check: errors, warnings and hints. Double-click one to open its file "
        "at its place."));
    SetPanelHeight(0);

    statusBar_ = new TMainStatusBar;
    setStatusBar(statusBar_);
    statusBar_->setWhatsThis(QStringLiteral("What the program does now, with its progress during long work."));

    // The order counts. MakeActions fills the table in which the menus and toolbars look up their
    // actions, MakeMenus creates the New menu that a toolbar button opens, and RestoreLayout comes
    // last because restoreState finds toolbars by object name among those already added.
    MakeActions();
    MakeMenus();
    MakeToolbars();
    RestoreLayout();

    // The actions' states follow the program's state whenever the loop
    // has nothing else to do.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { UpdateActions(); });
    actions_.SetWindow(this);
    actions_.SetProgramDirectory(programDirectory_);
    // The explorer's commands find the selected project node in the frame.
    actions_.selectedProjectNode = [this]() -> IntfPtr<IqsWriteableInfoNode> {
        return explorer_->HasLogic() ? explorer_->Logic().GetSelectedProjectInfoNode() : nullptr;
    };
    actions_.gotoProjectNode = [this](const std::string& nodeID) { explorer_->Logic().GotoProjectNode(nodeID); };
    // A new project's wizard ends in the outputs editor, adding the first output.
    GoOnAfterNewProject() = [this] {
        actions_.GotoProjectNode("Outputs");
        actions_.ExecuteNamedAction("NewOutput", 0, 0, nullptr);
    };
    TracepaneClient().WriteLine("</MainForm.Create");
}

TMainWindow::~TMainWindow() {
    TracepaneClient().WriteLine("TfrmMain.FormDestroy");
    // The recent list was made on the controller's list and fills a menu of this window, so it
    // goes before either link is taken apart.
    recentList_.reset();
    // Another window may have taken over the command models since; its callbacks must then stay.
    // If this window is still the one they serve, what points back to it has to go.
    if (actions_.Window() == this) {
        actions_.SetWindow(nullptr);
        actions_.SetController(nullptr);
        actions_.newApplicationHelpProject = nullptr;
        actions_.newLibraryHelpProject = nullptr;
        actions_.selectedProjectNode = nullptr;
        actions_.gotoProjectNode = nullptr;
        GoOnAfterNewProject() = nullptr;
    }
    // The reporter is shared by the program and points to the status bar, which is deleted with
    // this window.
    TL1ProgressBarStatusReporter& reporter = ProgressBarStatusReporter();
    reporter.SetProgressBar(nullptr);
    reporter.SetStatusBar(nullptr);
    if (grid_) grid_->SetPanel(nullptr);
    // Qt deletes the child widgets only after this body, in the base class destructor, so the
    // toolbars are still there for their state to be read.
    SaveLayout();
}

// The common path of the window's commands. The command and the redraw each have a Guarded call of
// their own, so an error dealt with in the first does not keep the window from showing what the
// command had already changed. UpdateActions comes last, to pick up the state after both.
template <class Command>
void TMainWindow::Run(Command&& command) {
    Guarded(std::forward<Command>(command));
    Guarded([this] { RefreshFromController(); });
    UpdateActions();
}

// ---- Actions, menus and toolbars ----

void TMainWindow::MakeActions() {
    for (const auto& action : actions_.Actions()) {
        auto* q = new QAction(this);
        q->setObjectName(Q(action->Name()));
        q->setText(Q(action->GetCaption()));
        q->setIcon(CommandIcon(action->GetImageIndex()));
        q->setStatusTip(Q(action->GetHint()));
        // Without a hint the caption serves as the tool tip, less its mnemonic marks: "&Open"
        // becomes "Open". The QString made here is a temporary of its own, so the removal does not
        // touch the action's text.
        q->setToolTip(action->GetHint().empty() ? QString(Q(action->GetCaption())).remove(QLatin1Char('&'))
                                                : Q(action->GetHint()));
        if (!action->Shortcut().empty()) q->setShortcut(QKeySequence(Q(action->Shortcut())));
        q->setEnabled(action->GetEnabled());
        q->setVisible(action->GetVisible());
        q->setWhatsThis(Q(MainActionWhatsThis(action->Name())));
        // The bare pointer serves both as capture and as table key. The models belong to actions_,
        // which has to outlive the window; the destructor uses it as well.
        TMainAction* model = action.get();
        connect(q, &QAction::triggered, this, [this, model] { Run([model] { model->Execute(); }); });
        qactions_[model] = q;
    }
    // On no menu or toolbar: its shortcut works through the window.
    addAction(ActionOf("acUnmodifyProject"));
}

void TMainWindow::FillToolsMenu() {
    // Deletes the items of the last opening together with their connections, so no old item can
    // still call a command that has since been removed.
    toolsMenu_->clear();
    // Stays empty, rather than failing, when there is no application or it is of another class.
    auto* application = dynamic_cast<TqsVessaroApplication*>(TheQ4XApp().get());
    if (!application) return;
    for (TAction* command : application->ToolsMenuCommands()) {
        // An add-in's command points into "Menu/Toolbar Images", where its
        // picture was merged after the window's own.
        const QPixmap picture = PixmapOf(commandImages_, command->GetImageIndex());
        // When that list has no picture at the index, the window's own icon for the same index is
        // used.
        QAction* item = toolsMenu_->addAction(picture.isNull() ? CommandIcon(command->GetImageIndex()) : QIcon(picture),
                                              Q(command->GetCaption()));
        item->setStatusTip(Q(command->GetHint()));
        connect(item, &QAction::triggered, this, [this, command] { Run([command] { command->Execute(); }); });
    }
}

// Null for an unknown name and for a model that has no Qt action. The end iterator stands for both
// cases, so the model is not looked up when it is null.
QAction* TMainWindow::ActionOf(const std::string& name) const {
    const TMainAction* action = actions_.Find(name);
    const auto found = action ? qactions_.find(action) : qactions_.end();
    return found == qactions_.end() ? nullptr : found->second;
}

// The order of the calls is the order on screen. Entries fetched with ActionOf share their QAction
// with the toolbars and follow the models' state; those created here, such as the wizards, Logging
// and the Help items, are not in qactions_, and UpdateActions leaves them alone.
void TMainWindow::MakeMenus() {
    fileMenu_ = new TSideBarMenu(QStringLiteral("&File"), this);
    fileMenu_->setObjectName(QStringLiteral("FileMenu"));
    menuBar()->addMenu(fileMenu_);
    newMenu_ = fileMenu_->addMenu(QIcon(NewPagePicture()), QStringLiteral("New"));
    newMenu_->setObjectName(QStringLiteral("NewMenu"));
    newMenu_->menuAction()->setStatusTip(QStringLiteral("Create a new file"));
    const std::pair<const char*, const char*> wizards[] = {
        {"Library Help Project...", "Making help files for libraries/code"},
        {"Application Help Project...", "Making help files for end users (application help)"}};
    for (const auto& [caption, hint] : wizards) {
        QAction* item = newMenu_->addAction(QString::fromLatin1(caption));
        item->setStatusTip(QString::fromLatin1(hint));
        // True for "Library Help Project..." and false for "Application Help Project...". It is
        // captured by value because the captions' array is local to this method. The first letter
        // makes the same choice below, where the callback is assigned.
        const bool library = std::string(caption).starts_with("Library");
        connect(item, &QAction::triggered, this, [this, library] {
            Run([this, library] {
                // Comes before the wizard opens. Both are part of one command, so an exception
                // from the question skips the wizard.
                if (controller_) controller_->AskSaveProject();
                // The wizard's project opens here, then the explorer goes on to a new output.
                const TAfterWizardFinish open = [this](const std::string& projectFile) {
                    // Runs when the wizard finishes, and the controller is tested again because it
                    // is a different moment from the question above.
                    if (controller_) controller_->LoadFile(projectFile);
                    // The new project's outputs show before its first output's wizard.
                    RefreshFromController();
                    if (const std::function<void()>& goOn = GoOnAfterNewProject()) goOn();
                };
                const auto help = [this] { OpenManualPage(programDirectory_, kManualGettingStartedPage); };
                if (library)
                    RunNewLibraryProjectWizard(open, this, help);
                else
                    RunNewHelpProjectWizard(open, this, help);
            });
        });
        // The explorer's wizard commands run the same items.
        (caption[0] == 'L' ? actions_.newLibraryHelpProject : actions_.newApplicationHelpProject) = [item] {
            // Takes the same path as a click on the menu item, Run included. The callback holds an
            // item of this window, which is why the destructor empties it.
            item->trigger();
        };
    }
    fileMenu_->addAction(ActionOf("acProjectOpen"));
    recentMenu_ = fileMenu_->addMenu(QStringLiteral("Reopen"));
    recentMenu_->setObjectName(QStringLiteral("MRULibHelpProjects"));
    fileMenu_->addSeparator();
    fileMenu_->addAction(ActionOf("acSave"));
    fileMenu_->addAction(ActionOf("acSaveProject"));
    fileMenu_->addAction(ActionOf("acSaveProjectAs"));
    fileMenu_->addSeparator();
    fileMenu_->addAction(ActionOf("acSaveAll"));
    fileMenu_->addAction(ActionOf("acCloseDocument"));
    fileMenu_->addSeparator();
    fileMenu_->addAction(ActionOf("acEditGlobalCategoriesDoc"));
    fileMenu_->addSeparator();
    fileMenu_->addAction(ActionOf("acClose"));

    QMenu* project = menuBar()->addMenu(QStringLiteral("&Project"));
    project->setObjectName(QStringLiteral("ProjectMenu"));
    for (const char* name : {"acDeepBuild", "acNormalBuild", "acShallowBuild"}) project->addAction(ActionOf(name));
    project->addSeparator();
    project->addAction(ActionOf("acView_Properties"));

    QMenu* views = menuBar()->addMenu(QStringLiteral("&Views"));
    views->setObjectName(QStringLiteral("ViewsMenu"));
    for (const char* name : {"acView_Info", "acView_Properties", "acView_OpenDocuments"}) views->addAction(ActionOf(name));
    views->addSeparator();
    logging_ = views->addAction(QStringLiteral("Logging..."));
    logging_->setCheckable(true);
    connect(logging_, &QAction::triggered, this, [this] {
        Run([] { SetLogger(&ShowLogManager(Logger())); });
        // The click has already toggled the check mark, as the item is checkable. It is set anew
        // from the actual logging state, which may not have changed in the dialog.
        logging_->setChecked(IsLogging());
    });

    // The commands add-ins install there, read each time it opens.
    toolsMenu_ = menuBar()->addMenu(QStringLiteral("&Tools"));
    toolsMenu_->setObjectName(QStringLiteral("ToolsMenu"));
    connect(toolsMenu_, &QMenu::aboutToShow, this, [this] { FillToolsMenu(); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    help->setToolTip(QStringLiteral("Help topics"));
    connect(help, &QMenu::aboutToShow, this, [this] { logging_->setChecked(IsLogging()); });
    QAction* topics = help->addAction(QStringLiteral("Help Topics"));
    topics->setShortcut(QKeySequence(Qt::Key_F1));
    topics->setObjectName(QStringLiteral("HelpTopics"));
    connect(topics, &QAction::triggered, this, [this] { Run([this] { HelpTopics(); }); });
    QAction* upgrades = help->addAction(QStringLiteral("Check for upgrades..."));
    upgrades->setObjectName(QStringLiteral("CheckForUpgrades"));
    connect(upgrades, &QAction::triggered, this,
            [this] { Run([this] { actions_.ExecuteNamedAction("CheckForUpgrades", 0, 0, nullptr); }); });
    help->addSeparator();
    QAction* about = help->addAction(QStringLiteral("&About"));
    connect(about, &QAction::triggered, this, [this] { Run([] { ShowAboutBox(); }); });
}

void TMainWindow::MakeToolbars() {
    const QFontMetrics metrics(font());
    // The font metrics are copied into the function, because it is handed to toolbar models that
    // live on after this method.
    const auto measure = [metrics](const std::string& text) { return metrics.horizontalAdvance(Q(text)); };
    const auto model = [&] {
        // The window owns the models. The vector holds pointers to them, so the ones returned here
        // stay valid when a later call makes it grow.
        toolbarModels_.push_back(std::make_unique<TqsToolbar97>(measure));
        return toolbarModels_.back().get();
    };
    // Makes a visible button whose width is worked out from its caption in the window's font. The
    // caption is passed separately because it can be shorter than the command's own.
    const auto addButton = [](TqsToolbar97& bar, TMainAction* action, const std::string& caption) {
        ToolbarButton97& button = bar.AddButton();
        button.SetVisible(true);
        button.SetAction(action, nullptr);
        button.SetCaption(caption);
        button.SetWidth(Toolbar97ButtonWidth(bar.TextWidth(caption)));
    };

    TqsToolbar97* main = model();
    // Has no action: DrawToolbar turns such a button into one that drops down the New menu.
    addButton(*main, nullptr, "New");
    addButton(*main, &actions_.Get("acFileOpen"), "Open");
    addButton(*main, &actions_.Get("acSave"), "Save");
    TqsToolbar97* build = model();
    addButton(*build, &actions_.Get("acDeepBuild"), "Build");
    TqsToolbar97* exit = model();
    addButton(*exit, &actions_.Get("acClose"), "Exit");
    TqsToolbar97* help = model();
    addButton(*help, &actions_.Get("acContextHelp"), "Help");
    // DrawToolbar passes this on to the Qt toolbar. A saved layout can still change it, since
    // RestoreLayout runs after the toolbars are made.
    help->SetVisible(false);

    addToolBarBreak();
    DrawToolbar(QStringLiteral("Main Toolbar"), QStringLiteral("MainToolbar"), *main, true);
    QToolBar* buildBar = DrawToolbar(QStringLiteral("Build"), QStringLiteral("BuildToolbar"), *build, true);
    combo_ = new TOutputCombo(buildBar);
    // The form's own entries until the first refill, with no selection.
    const std::pair<const char*, int> initial[] = {{"WinHelp", 8}, {"Plain HTML", 2}, {"MS HTML Help", 2}};
    for (const auto& [text, image] : initial) combo_->addItem(CommandIcon(image), QString::fromLatin1(text));
    // Adding to an empty combo box makes its first entry current, so the selection is taken back
    // here. The change signal is connected further down, and these steps do not reach the handler.
    combo_->setCurrentIndex(-1);
    combo_->beforeDropDown = [this] {
        if (!controller_) return;
        // The controller brings its entries up to date first and the combo box is then filled from
        // them, so the opened list shows the outputs as they are now.
        controller_->RefreshOutputCombo();
        RedrawOutputCombo();
    };
    connect(combo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Refilling the list fires this signal as well; the flag keeps those changes from being
        // taken for the user's choice.
        if (comboFilling_ || !controller_) return;
        Guarded([&] { controller_->SelectOutputComboItem(index); });
    });
    combo_->setWhatsThis(QStringLiteral(
        "What kind of output format the next Build operation should result in: one output of the project, or All. "
        "F9 builds it."));
    buildBar->addWidget(combo_);
    DrawToolbar(QStringLiteral("Exit"), QStringLiteral("ExitToolbar"), *exit, false);
    DrawToolbar(QStringLiteral("Context Help"), QStringLiteral("ContextHelpToolbar"), *help, false);
}

QToolBar* TMainWindow::DrawToolbar(const QString& title, const QString& objectName, TqsToolbar97& model,
                                   bool textBeside) {
    auto* bar = new QToolBar(title, this);
    bar->setObjectName(objectName);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(textBeside ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    for (int i = 0; i < model.ControlCount(); ++i) {
        Toolbar97Control& control = model.Control(i);
        // Separators have no action, caption or width, so they are dealt with before the cast to a
        // button.
        if (dynamic_cast<ToolbarSep97*>(&control)) {
            bar->addSeparator();
            continue;
        }
        // The cast is unchecked: the models filled in MakeToolbars contain buttons, and separators
        // have been handled above. A further kind of control would need a branch of its own before
        // this line.
        auto& button = static_cast<ToolbarButton97&>(control);
        auto* tool = new QToolButton(bar);
        tool->setToolButtonStyle(bar->toolButtonStyle());
        if (auto* action = dynamic_cast<TMainAction*>(button.GetAction())) {
            // Throws if the model has no Qt action, so MakeActions has to have run.
            tool->setDefaultAction(qactions_.at(action));
        } else {
            tool->setMenu(newMenu_);
            tool->setPopupMode(QToolButton::InstantPopup);
            tool->setIcon(QIcon(NewPagePicture()));
            tool->setToolTip(QStringLiteral("Create a new file"));
        }
        // Has to follow setDefaultAction, which copies the action's text to the button; this puts
        // the toolbar's caption, such as "Build", in its place.
        tool->setText(Q(button.GetCaption()));
        if (textBeside) tool->setMinimumWidth(button.GetWidth());
        // A widget on a QToolBar is shown and hidden through the action that addWidget returns,
        // not through the widget itself.
        bar->addWidget(tool)->setVisible(button.GetVisible());
    }
    addToolBar(Qt::TopToolBarArea, bar);
    bar->setVisible(model.GetVisible());
    return bar;
}

QToolBar* TMainWindow::Toolbar(const QString& objectName) const { return findChild<QToolBar*>(objectName); }

// Runs after commands and whenever the event loop is about to wait. The models work out their
// state first; the loop then compares it with the Qt actions and writes only the differences, so a
// pass in which nothing changed gives the event loop no new work.
void TMainWindow::UpdateActions() {
    actions_.UpdateAll();
    // The caption marks unsaved changes, which editors make between commands.
    if (controller_) {
        const QString caption = Q(controller_->Caption());
        if (windowTitle() != caption) setWindowTitle(caption);
    }
    for (const auto& [model, q] : qactions_) {
        if (q->isEnabled() != model->GetEnabled()) q->setEnabled(model->GetEnabled());
        if (q->isVisible() != model->GetVisible()) q->setVisible(model->GetVisible());
        const QString caption = Q(model->GetCaption());
        if (q->text() != caption) q->setText(caption);
    }
}

// ---- The controller's state drawn ----

void TMainWindow::SetController(MainWindowController* controller) {
    // The recent menu was built on the old controller's list, so it goes before the switch. The
    // callbacks of the old controller are emptied too, since they lead back to this window, and
    // the explorer closes the old project while controller_ still names its controller.
    recentList_.reset();
    if (controller_) {
        controller_->saveCurrentEditor = nullptr;
        controller_->projectChanged = nullptr;
        if (explorer_->HasLogic()) Guarded([this] { explorer_->Logic().CloseProject(); });
    }
    controller_ = controller;
    actions_.SetController(controller);
    // Null takes the controller away; the clearing above is then all there is to do.
    if (!controller_) return;
    controller_->saveCurrentEditor = [this] {
        // The controller can ask for this before the explorer has its logic; then there is no
        // editor whose changes could be stored.
        if (explorer_->HasLogic()) explorer_->Logic().SaveCurrentEditor();
    };
    controller_->projectChanged = [this](TVessaroProject* project) { ShowProjectInExplorer(project); };
    // Choosing a recent project opens it, which puts it on top of the list.
    recentList_ = std::make_unique<TRecentFilesMenu>(controller_->RecentProjectList());
    recentList_->SetOnChoose([this](const std::string& file) { Run([this, file] { LoadFile(file); }); });
    recentList_->SetMenu(recentMenu_);
}

void TMainWindow::ShowProjectInExplorer(TVessaroProject* project) {
    // The trees come from the node sets; without an info-node system there
    // is nothing to show.
    if (!TheInfoNodeSystem() || !TheQ4XApp()) return;
    ProjectExplorer& explorer = explorer_->Logic();
    if (!project) {
        explorer.CloseProject();
        return;
    }
    const IntfPtr<IInterface> context(static_cast<IInterface*>(project));
    // The first project builds the explorer's trees; for later ones the existing trees only get a
    // new context.
    if (!explorer.ProjectTree())
        explorer.Initialize(context);
    else
        explorer.SetProject(context);
}

void TMainWindow::SetMessageGrid(IntfPtr<TMessageGrid_AppSpecific> grid) {
    grid_ = std::move(grid);
    // From here on the grid reports to this window. Its widget is not made yet: GridChanged does
    // that once the grid's form is there.
    if (grid_) grid_->SetPanel(this);
}

// Shows the welcome page before it sets up the empty project. A standard exception ends up in a
// message box instead of stopping the program: the steps after the failed one are skipped, and
// what was done before it stays.
void TMainWindow::InitGUISystem() {
    try {
        explorer_->LoadInfoHTML(programDirectory_ + "/html/welcome.html");
        explorer_->ShowInfoPage();
        if (controller_) {
            controller_->NewUntitledProject();
            controller_->MoveOldRecentProjectLists();
        }
        RefreshFromController();
    } catch (const std::exception& e) {
        UIHost().MessageBox(DialogKind::Error, std::string("Problem during MainFormCreate (InitGUISystem): ") + e.what(),
                            DialogButtons::Ok);
    }
}

// Gives true to the first caller and false from then on, so work tied to the first paint is done
// once.
bool TMainWindow::TakeFirstPaint() {
    if (firstPaintDone_) return false;
    firstPaintDone_ = true;
    return true;
}

// The status bar plays two parts for the reporter, progress bar and text panels, so the same
// object is passed twice. The destructor takes both pointers back.
void TMainWindow::BindStatusReporter() {
    TL1ProgressBarStatusReporter& reporter = ProgressBarStatusReporter();
    reporter.SetProgressBar(statusBar_);
    reporter.SetStatusBar(statusBar_);
}

void TMainWindow::RefreshFromController() {
    if (!controller_) return;
    setWindowTitle(Q(controller_->Caption()));
    // The outputs a command added or removed show at once, the default
    // chosen when nothing is.
    if (controller_->HasProject()) {
        // The entries are brought up to date before the selection is read. A selection below 0
        // means none, and only then is the default chosen, so what the user picked outlasts a
        // command.
        controller_->RefreshOutputCombo();
        if (controller_->OutputComboSelection() < 0) controller_->SelectDefaultOutput();
    }
    // With no project and no entries in the controller, the combo box keeps the starting entries
    // from MakeToolbars.
    if (controller_->HasProject() || !controller_->OutputComboItems().empty()) RedrawOutputCombo();
}

void TMainWindow::RedrawOutputCombo() {
    if (!controller_) return;
    // Stays set over all the steps below. clear() changes the index to -1 and the first addItem to
    // 0; passed on to the controller, these would replace the very selection that is read from it
    // at the end.
    comboFilling_ = true;
    combo_->clear();
    for (const OutputComboItem& item : controller_->OutputComboItems()) {
        // A negative image index, or one without a picture in the list, gives an entry with text
        // only.
        const QPixmap picture = item.imageIndex >= 0 ? PixmapOf(commandImages_, item.imageIndex) : QPixmap();
        combo_->addItem(picture.isNull() ? QIcon() : QIcon(picture), Q(item.text));
    }
    combo_->setCurrentIndex(controller_->OutputComboSelection());
    comboFilling_ = false;
}

// ---- IqsMainWindow ----

std::string TMainWindow::GetCaption() { return windowTitle().toStdString(); }

void TMainWindow::SetCaption(const std::string& caption) { setWindowTitle(Q(caption)); }

std::string TMainWindow::GetStatusText() { return statusBar_->GetPanelText(0); }

void TMainWindow::SetStatusText(const std::string& text) { statusBar_->SetPanelText(0, text); }

void TMainWindow::DockViewContainer(IqsViewContainer* container) {
    QS_ASSERT(container, kUnit);
    // The control comes as an untyped pointer and has to be a QWidget, as the cast can't check it.
    explorer_->DockWindow(static_cast<QWidget*>(container->GetControl()));
    activeContainer_ = IntfPtr<IqsViewContainer>(container);
}

void TMainWindow::ShowOpenDocuments(IqsViewContainer* container) {
    // Null just shows the page and leaves the container that was active before.
    if (container) activeContainer_ = IntfPtr<IqsViewContainer>(container);
    explorer_->ShowOpenDocumentsPage();
}

// ---- MainActionsWindow ----

bool TMainWindow::HasProject() { return controller_ && controller_->HasProject(); }

bool TMainWindow::IsProjectModified() { return controller_ && controller_->IsProjectModified(); }

void TMainWindow::ClearProjectModified() {
    // Drops the mark without saving anything, and does nothing when no project is open.
    if (controller_ && controller_->Project()) controller_->Project()->SetModified(false);
}

void TMainWindow::SaveProject() {
    // The queries above answer false without a controller, but a command that acts on the project
    // asserts, because it has nothing to work on.
    QS_ASSERT(controller_, kUnit);
    controller_->SaveProject();
    RefreshFromController();
}

void TMainWindow::SaveProjectAs() {
    QS_ASSERT(controller_, kUnit);
    controller_->SaveProjectAs();
    RefreshFromController();
}

bool TMainWindow::LoadFile(const std::string& fileName) {
    QS_ASSERT(controller_, kUnit);
    // Set only when the controller's call returns, so an open that ended in an error dealt with by
    // Guarded counts as not loaded.
    bool loaded = false;
    Run([&] {
        // The cursor and the report live inside the command, so both are put back before Run
        // redraws the window.
        const OverrideWaitCursor wait;
        // The folder is left out: "C:/Help/Guide.Q4RProject" is reported as "Opening
        // Guide.Q4RProject...".
        const TOpeningReport report(QFileInfo(Q(fileName)).fileName().toStdString());
        loaded = controller_->LoadFile(fileName);
    });
    if (loaded)
        FocusActiveDocument();
    else
        // A large open cancelled or refused leaves its text and tree freed.
        ReturnFreedHeapMemory();
    return loaded;
}

void TMainWindow::FocusActiveDocument() {
    const IntfPtr<IqsQ4XApplication>& app = TheQ4XApp();
    // The application, its active view and the view's control can each be missing; the focus then
    // stays where it is.
    const IntfPtr<IqsDocumentView> view = app ? app->GetActiveDocumentView() : nullptr;
    auto* control = view ? static_cast<QWidget*>(view->GetControl()) : nullptr;
    if (!control) return;
    // An editor's form takes no focus itself: its first control that does.
    QWidget* target = control;
    // A form that has a focus proxy passes the focus on by itself, so only one with neither policy
    // nor proxy is searched.
    if (control->focusPolicy() == Qt::NoFocus && !control->focusProxy()) {
        for (QWidget* child : control->findChildren<QWidget*>()) {
            // The children come in the order of the object tree, not in tab order. A control that
            // takes the focus by click alone fails the first test. Visibility is asked relative to
            // the form, so the test also works while the form is not on screen. With no match the
            // target stays the form itself.
            if (child->focusPolicy() & Qt::TabFocus && child->isVisibleTo(control) && child->isEnabled()) {
                target = child;
                break;
            }
        }
    }
    target->setFocus(Qt::OtherFocusReason);
}

void TMainWindow::Build(std::uint8_t depth) {
    QS_ASSERT(controller_, kUnit);
    controller_->Build(depth, nullptr, false);
    RedrawOutputCombo();
}

bool TMainWindow::ShowPropertiesPage() {
    explorer_->ShowPropertiesPage();
    return true;
}

void TMainWindow::ShowInfoPage() { explorer_->ShowInfoPage(); }

void TMainWindow::ShowOpenDocumentsPage() { explorer_->ShowOpenDocumentsPage(); }

void TMainWindow::EnterContextHelp() { QWhatsThis::enterWhatsThisMode(); }

void TMainWindow::HelpTopics() {
    // The focused control and those around it answer first.
    QWidget* focus = QApplication::focusWidget();
    // Goes from the focused widget outwards. The first provider that returns true ends the search;
    // one that returns false lets the widgets around it try. If nobody answers, or nothing has the
    // focus, a page of the manual opens instead.
    for (QWidget* widget = focus; widget; widget = widget->parentWidget())
        if (auto* provider = dynamic_cast<IQ4XContextHelpProvider*>(widget))
            if (provider->ShowContextHelp()) return;
    OpenManualPage(programDirectory_, ManualPageOf(focus));
}

// The nearest widget that names a manual page wins, so one inside the Properties page comes before
// the page of the selected node. With the focus in the message panel the answer is the page set on
// that panel in the constructor. The walk stops at the window, and without a focused widget it
// does not start; both give the contents page.
std::string TMainWindow::ManualPageOf(QWidget* focus) {
    for (QWidget* widget = focus; widget && widget != this; widget = widget->parentWidget()) {
        const QVariant page = widget->property(kManualPageProperty);
        if (page.isValid()) return page.toString().toStdString();
        if (widget == explorer_->PropertiesPage()) return explorer_->ManualPageOfSelectedNode();
    }
    return kManualContentsPage;
}

void TMainWindow::Terminate() { QCoreApplication::quit(); }

// ---- The message panel ----

int TMainWindow::PanelHeight() { return splitter_->sizes().value(1); }

// Moves the border between the two parts and keeps their sum: sizes of 500 and 100 with a height
// of 150 become 450 and 150. The explorer gets at least 1, so even a total of 0 with a height of 0
// gives 1 and 0, which QSplitter treats as shares and leaves the whole room to the explorer.
void TMainWindow::SetPanelHeight(int height) {
    const QList<int> sizes = splitter_->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    splitter_->setSizes({std::max(total - height, 1), height});
}

void TMainWindow::GridChanged() {
    if (!grid_) return;
    MessageGridForm* form = grid_->FindForm();
    // The widget is made once, at the first change after the grid's form has been given this
    // window's parent object. A form with another parent is shown elsewhere and gets no widget
    // here.
    if (!gridWidget_ && form && form->Parent() == &gridParent_) {
        gridWidget_ = new TMessageGridWidget(*grid_, messagesPanel_);
        messagesPanel_->layout()->addWidget(gridWidget_);
    }
    if (gridWidget_) gridWidget_->Redraw();
}

// ---- Closing, drops, layout ----

void TMainWindow::closeEvent(QCloseEvent* event) {
    // An exception from CloseStep is what keeps the window open: the event is then ignored. All
    // exceptions are caught, because Qt does not allow one to leave an event handler.
    try {
        actions_.CloseStep();
        event->accept();
    } catch (...) {
        ShowCurrentException();
        event->ignore();
    }
    // Done for both outcomes, since the close step may have changed the project's state before it
    // stopped.
    Guarded([this] { RefreshFromController(); });
}

void TMainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first showing corrects the position; a window the user has moved since is left
    // alone when it is shown again.
    if (shown_) return;
    shown_ = true;
    KeepWindowOnScreen(*this);
}

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Accepts web addresses too, as this looks only for URLs of some kind; dropEvent then keeps
    // those that name local files.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainWindow::dropEvent(QDropEvent* event) {
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    event->acceptProposedAction();
    DropFiles(files);
}

void TMainWindow::DropFiles(const QStringList& files) {
    QS_ASSERT(controller_, kUnit);
    std::vector<std::string> names;
    for (const QString& file : files) names.push_back(file.toStdString());
    // All the names go to the controller in one call within one command, so there is a single
    // report, such as "Opening 3 dropped files...", and a single redraw. The focus afterwards goes
    // to whichever document is active, without asking how many files were loaded.
    Run([&] {
        const OverrideWaitCursor wait;
        const TOpeningReport report(std::to_string(names.size()) + " dropped files");
        controller_->LoadFiles(names);
    });
    FocusActiveDocument();
}

void TMainWindow::RestoreLayout() {
    RestoreWindowPlacement(*this, kMainFormPlacementKey);
    try {
        // The toolbars' state is stored as Base64 text because the registry value is a string and
        // saveState gives raw bytes. If the key or the value is missing, the toolbars stay as
        // MakeToolbars placed them.
        TL1Registry registry;
        if (registry.OpenKeyReadOnly(kMainToolbarsKey) && registry.ValueExists("State"))
            restoreState(QByteArray::fromBase64(QByteArray::fromStdString(registry.ReadString("State"))));
    } catch (const std::exception&) {
        // A damaged state leaves the toolbars where they are made.
    }
}

void TMainWindow::SaveLayout() {
    try {
        TL1Registry registry;
        if (registry.OpenKey(kMainToolbarsKey, true)) registry.WriteString("State", saveState().toBase64().toStdString());
    } catch (const std::exception&) {
        // The layout is not worth an error at the program's end.
    }
    // Stands outside the try block, so the window's position is still saved when writing the
    // toolbars' state has failed.
    SaveWindowPlacement(*this, kMainFormPlacementKey);
}

}  // namespace vessaro
