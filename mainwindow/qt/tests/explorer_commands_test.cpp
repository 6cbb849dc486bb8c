// The main actions' commands reached through the main window's menus (Help >
// "Help Topics" opens the manual page of the focused part beside the
// program, the main controls' What's This, "Check for upgrades..."
// runs the action-system command, File > "Edit Categories Doc" starts the
// user's categories document from the one the program ships and opens it in
// the document editor) and through the explorer's popups (a unit's doc
// opened as it is or synchronised first).

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBox>
#include <QTreeWidget>
#include <QWizard>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/files/processes.h"
#include "foundation/messages/processing_messages.h"
#include "framework/application/addins.h"
#include "framework/application/doc_view_manager.h"
#include "framework/application/document_interfaces.h"
#include "framework/application/view_base.h"
#include "framework/application/view_container.h"
#include "framework/components/addin_interfaces.h"
#include "framework/properties/global_settings.h"
#include "framework/properties/property_system.h"
#include "framework/qt/message_grid_widget.h"
#include "framework/tests/stub_editor.h"
#include "mainwindow/about_box.h"
#include "mainwindow/actions/main_action_handlers.h"
#include "mainwindow/qt/explorer_frame.h"
#include "mainwindow/reporting/main_message_grid.h"
#include "mainwindow/qt/main_window.h"
#include "mainwindow/main_window_controller.h"
#include "mainwindow/actions/main_actions.h"
#include "mainwindow/qt/install_windows.h"
#include "mainwindow/qt/main_status_bar.h"
#include "mainwindow/qt/new_project_wizards.h"
#include "mainwindow/qt/path_edit.h"
#include "mainwindow/qt/output_combo.h"
#include "mainwindow/qt/tests/main_window_fixture.h"
#include "mainwindow/tests/explorer_sample_fixture.h"
#include "project/output_interfaces.h"
#include "project/project_delphi.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using namespace testing_support;
using Lines = std::vector<std::string>;

// An editor that takes every file and shows nothing.
TStubEditorAddIn* NewQuietEditorAddIn() {
    // Each call of the lambda makes a fresh TStubEditor, so no two editors made here share state.
    return new TStubEditorAddIn("{6A1B0C55-0000-0000-0000-0000000000E2}", "Editor", [] { return new TStubEditor; });
}

// Gives each test the main window with its own data folder, settings and document opener, all set
// to scratch files or new objects. What a command does can then be read back from disk, from the
// application's documents or from the scripted host. The three replaced values are process-wide,
// so TearDown has to put them back for the tests that follow.
class MainWindowCommands : public MainWindowFixture {
protected:
    // The base fixture goes first, because the scratch folder, the application and the actions
    // used below come from it.
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The value is copied at once, since the setenv on the next line may invalidate the
        // pointer getenv returned. When the variable is unset, savedData_ stays empty.
        if (const char* old = std::getenv("XDG_DATA_HOME")) savedData_ = old;
        setenv("XDG_DATA_HOME", scratch.File("data").c_str(), 1);
        // The property system is swapped for a new one, so a setting such as UpgradeCheckServer
        // written by one test isn't there in the next. The definitions go into the new system,
        // which starts without them.
        savedProperties_ = ThePropertySystem();
        ThePropertySystem() = IntfPtr<IQ4XPropertySystem>(new TqsPropertySystem);
        DefineGlobalSettings(*ThePropertySystem());
        RegisterMainActionHandlers(app.get(), actions);
        // The node sets name the actions; here the one the Help menu runs.
        app->GetActionSystem()->Find("829F3764-AB40-11D4-98D4-0080ADC83DCD")->SetName("CheckForUpgrades");
        // The tests that open a document need a container to show it in and an editor to load it.
        // Both are registered as internal add-ins and marked installed here.
        app->RegisterInternalAddIn(kViewContainerAddInsCategory, IntfPtr<IInterface>(new TqsMultiDocContainerAddIn))
            ->SetInstalled(true);
        app->RegisterInternalAddIn(kDocumentEditorAddInsCategory, IntfPtr<IInterface>(NewQuietEditorAddIn()))
            ->SetInstalled(true);
        opener = scratch.File("opener.sh");
        // The script writes its arguments one per line to a .part file and then renames it.
        // Opened() waits for the final name, so it can't read a half-written record. Each run
        // replaces the record before it.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << Record() << ".part'\nmv '" << Record()
                              << ".part' '" << Record() << "'\n";
        ::chmod(opener.c_str(), 0755);
        // The opener is a process-wide setting, so from here a page or address that a command
        // opens goes to the script and no browser starts.
        SetDocumentOpener(opener);
    }
    // Documents and containers go while the application and the test's property system are still
    // in place; the saved values come back after that, and the base fixture is torn down last.
    void TearDown() override {
        SetDocumentOpener("xdg-open");
        // With soDontSave a document still marked as changed is dropped without writing its file.
        app->GetDocuments()->CloseAll(soDontSave);
        // The containers hold the application.
        const IntfPtr<IqsViewContainers> containers = app->GetDocViewManager()->GetViewContainers();
        while (containers->GetCount() > 0) containers->Remove(containers->GetItem(0).get());
        // Put back after the documents are closed, so that closing still works with the settings
        // the test ran with.
        ThePropertySystem() = savedProperties_;
        // A variable that wasn't set before is removed again; setting it to an empty string would
        // leave the environment different from what it was.
        if (savedData_)
            setenv("XDG_DATA_HOME", savedData_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        // The streamed front() is evaluated only if the expectation fails, that is when the list
        // has an entry, so an empty list isn't read.
        EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
        MainWindowFixture::TearDown();
    }
    // This one path is written into the opener script and read by Opened(), so both sides agree on
    // where the record lies.
    std::string Record() const { return scratch.File("opened.txt"); }
    // Returns the arguments of the opener's last run, one per element. The opener is a separate
    // process, so its record may appear some time after the command has returned.
    Lines Opened() const {
        // Polls up to 2000 times at 10 ms, about 20 seconds in all, and stops as soon as the
        // record exists.
        for (int i = 0; i < 2000 && !std::filesystem::exists(Record()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // If the record never came, the stream doesn't open and the result is an empty list, which
        // fails the caller's comparison without hanging the test.
        std::ifstream in(Record());
        Lines lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Finds the menu by its object name, not its caption, and then the item by its exact text.
    // Either one not found gives null, which the tests check before they trigger the item.
    QAction* MenuItem(const char* menu, const QString& text) const {
        auto* found = window->menuBar()->findChild<QMenu*>(QString::fromLatin1(menu));
        if (!found) return nullptr;
        for (QAction* action : found->actions())
            if (action->text() == text) return action;
        return nullptr;
    }

    std::string opener;

private:
    // Empty means the variable wasn't set at all, which is a different case from a variable set to
    // an empty string.
    std::optional<std::string> savedData_;
    IntfPtr<IQ4XPropertySystem> savedProperties_;
};

// Triggers the same menu item twice, without and then with a server, so the setting has to be read
// at the time of the command and not when the menu is built.
TEST_F(MainWindowCommands, CheckForUpgradesOpensTheVersionPageOnceAServerIsSet) {
    QAction* check = MenuItem("HelpMenu", QStringLiteral("Check for upgrades..."));
    ASSERT_TRUE(check);
    // The expectation is set before the trigger, because the message comes up while trigger()
    // runs.
    host.ExpectMessage(
        "No server for the version check is set. Set \"UpgradeCheckServer\" in the settings to the web address of "
        "the server that answers it.");
    check->trigger();
    EXPECT_FALSE(std::filesystem::exists(Record()));

    // The address ends in a slash, and the expected one below has a single slash before
    // "versions", so the two parts are joined without doubling it.
    VessaroSettings().SetGlobalProperty("UpgradeCheckServer", "https://updates.example.org/");
    check->trigger();
    // A list of one element also shows that the whole address reached the opener as one argument:
    // the script prints a line per argument, and nothing was split at the "&".
    EXPECT_EQ(Opened(), Lines{"https://updates.example.org/versions/q4r.vchk?build=" + ProgramVersion() +
                              "&prod=orlin"});
}

TEST_F(MainWindowCommands, HelpTopicsOpensTheManualsContentsBesideTheProgram) {
    QAction* topics = MenuItem("HelpMenu", QStringLiteral("Help Topics"));
    ASSERT_TRUE(topics);
    EXPECT_EQ(topics->shortcut(), QKeySequence(Qt::Key_F1));
    // The manual is looked for in the folder "manual" under the program folder, which lies in the
    // scratch folder here. It holds no page yet, so the first trigger has to end in the message.
    const std::string page = scratch.File("program/manual/index.html");
    host.ExpectMessage("The manual page " + page + " is missing: the manual lies in the folder manual beside the program.");
    topics->trigger();
    EXPECT_FALSE(std::filesystem::exists(Record()));

    // The page is written between two triggers of the same action, so its existence has to be
    // tested at each run and not remembered from the first.
    std::filesystem::create_directories(scratch.File("program/manual"));
    scratch.Write("program/manual/index.html", "<html>Contents</html>");
    topics->trigger();
    EXPECT_EQ(Opened(), Lines{page});
}

// F1 (Help > Help Topics) opens the manual's page of the part that has the
// focus.
TEST_F(MainWindowCommands, F1OpensTheManualPageOfTheFocusedPart) {
    // All four pages have to exist, because a page that isn't there leads to a message instead of
    // a run of the opener.
    std::filesystem::create_directories(scratch.File("program/manual"));
    for (const char* page : {"index.html", "settings.html", "projects-and-outputs.html", "building.html"})
        scratch.Write(std::string("program/manual/") + page, "<html></html>");
    // A message is shown so that the grid has content when its tree is given the focus further
    // down.
    const IntfPtr<TqsProcessingMessages> messages(new TqsProcessingMessages);
    messages->Add(TqsProcessingMessage::Create("broken", 0, 0, kMessageError));
    grid->ShowMessages(messages);
    LetEventsRun();
    ASSERT_TRUE(window->GridWidget());
    TExplorerFrame& explorer = *window->Explorer();
    // Pairs a widget with the page F1 must open while it has the focus. The grid's entry takes the
    // second tree found inside it; value(1) gives null if there are fewer than two, which the
    // ASSERT in the loop catches. The Info page stands for a part that falls back to the contents
    // page.
    const struct {
        QWidget* focus;
        const char* page;
    } cases[] = {
        {explorer.GlobalTreeWidget(), "settings.html"},
        {explorer.ProjectTreeWidget(), "projects-and-outputs.html"},
        {window->GridWidget()->findChildren<QTreeWidget*>().value(1), "building.html"},
        {explorer.InfoPage(), "index.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(c.focus);
        // The Info page has its own call to bring it to the front, which has to come before it can
        // take the focus.
        if (c.focus == explorer.InfoPage()) explorer.ShowInfoPage();
        // A widget on a hidden page of the tool box can't take the focus, so its page is made
        // current first. For a widget that isn't a page of the box indexOf gives -1 and nothing is
        // switched.
        if (c.focus->parentWidget() && explorer.GroupBar()->indexOf(c.focus) >= 0)
            explorer.GroupBar()->setCurrentWidget(c.focus);
        // Qt reports a focus widget only for the active window, so the window is activated before
        // setFocus.
        window->activateWindow();
        c.focus->setFocus();
        LetEventsRun();
        // Stops here if the focus didn't arrive, since F1 would then be answered for some other
        // part and the page comparison would mislead.
        ASSERT_EQ(QApplication::focusWidget(), c.focus);
        QTest::keyClick(c.focus, Qt::Key_F1);
        EXPECT_EQ(Opened(), Lines{scratch.File(std::string("program/manual/") + c.page)});
        // Without this the next turn's Opened() would find the old record at once and return the
        // page of the turn before.
        std::filesystem::remove(Record());
    }
}

// The Help button's What's This tells what each main control is.
TEST_F(MainWindowCommands, TheMainControlsSayWhatTheyAreInWhatsThis) {
    TExplorerFrame& explorer = *window->Explorer();
    // The name beside each control is there for the failure text, which would otherwise not tell
    // which one has an empty What's This.
    const std::pair<const char*, QWidget*> controls[] = {
        {"output list", window->OutputCombo()},       {"project tree", explorer.ProjectTreeWidget()},
        {"global tree", explorer.GlobalTreeWidget()}, {"Info page", explorer.InfoPage()},
        {"Properties page", explorer.PropertiesPage()}, {"Open Documents page", explorer.OpenDocumentsPage()},
        {"message panel", window->MessagesPanel()},    {"status bar", window->MainStatusBar()},
    };
    for (const auto& [name, control] : controls) EXPECT_FALSE(control->whatsThis().isEmpty()) << name;
    // These actions are looked up by name in the window. The check asks for some text and leaves
    // the wording open.
    for (const char* action : {"acDeepBuild", "acFileOpen", "acProjectOpen", "acSave", "acClose", "acContextHelp"})
        EXPECT_FALSE(window->ActionOf(action)->whatsThis().isEmpty()) << action;
}

// Runs the command once with no user document and once with a changed one. The first run has to
// copy the shipped file, the second has to leave the user's bytes alone, and both have to open the
// document.
TEST_F(MainWindowCommands, EditCategoriesDocStartsFromTheShippedFileAndNeverOverwrites) {
    QAction* edit = window->ActionOf("acEditGlobalCategoriesDoc");
    ASSERT_TRUE(edit);
    // actions() lists a menu's direct entries, so the item has to stand in the File menu itself
    // and not in one of its submenus.
    EXPECT_TRUE(window->FileMenu()->actions().contains(edit));
    EXPECT_EQ(edit->text().toStdString(), "Edit Categories Doc");
    const std::string global = scratch.File("data/vessaro/GlobalDoc/GlobalCategories.CatDoc");
    // Checked before the command runs: the path has to follow XDG_DATA_HOME into the scratch
    // folder, or the command would write to the real user's document.
    ASSERT_EQ(VessaroSettings().GetGlobalCategoryDocFilename(), global);
    const std::string shipped = VessaroSettings().GetDefaultGlobalCategoryDocFilename();
    ASSERT_TRUE(std::filesystem::exists(shipped)) << shipped;

    edit->trigger();
    ASSERT_TRUE(std::filesystem::exists(global));
    // Compared byte for byte, so the new document is a plain copy with nothing added or rewritten.
    EXPECT_EQ(scratch.Read("data/vessaro/GlobalDoc/GlobalCategories.CatDoc"), ReadFileBytes(shipped));
    ASSERT_TRUE(app->GetActiveDocument());
    EXPECT_EQ(app->GetActiveDocument()->GetFileName(), global);

    // The document from the first run is closed so that the second trigger has to open it again;
    // otherwise the count of one at the end would hold without the command doing anything.
    app->GetDocuments()->CloseAll(soDontSave);
    // This text differs from the shipped file, so a second copy over it would show in the
    // comparison after the trigger.
    scratch.Write("data/vessaro/GlobalDoc/GlobalCategories.CatDoc", "<mine/>");
    edit->trigger();
    EXPECT_EQ(scratch.Read("data/vessaro/GlobalDoc/GlobalCategories.CatDoc"), "<mine/>");
    EXPECT_EQ(app->GetDocuments()->GetCount(), 1);
}

}  // namespace
}  // namespace vessaro

namespace vessaro {
namespace {

// The explorer's popups over a copy of the sample project that the main
// window's logic has open: their commands reach the handlers bound at start-up.
class ExplorerPopupCommands : public testing_support::ExplorerSampleFixture {
protected:
    // Opens the sample through a controller and builds the explorer frame on top, without a main
    // window. The host and the application are process-wide pointers that TearDown clears again.
    void SetUp() override {
        ExplorerSampleFixture::SetUp();
        InstallMainWindowWindows();
        SetUIHost(&host);
        TheApp() = IntfPtr<IqsApplication>(app.get());
        app->RegisterInternalAddIn(kViewContainerAddInsCategory, IntfPtr<IInterface>(new TqsMultiDocContainerAddIn))
            ->SetInstalled(true);
        app->RegisterInternalAddIn(kDocumentEditorAddInsCategory, IntfPtr<IInterface>(NewQuietEditorAddIn()))
            ->SetInstalled(true);
        controller.emplace(true);
        // The controller opens the project from its file, so it has a project object of its own.
        // If that fails, the rest of SetUp and the test body are skipped, but TearDown still runs.
        ASSERT_TRUE(controller->OpenProject(project->GetProjectFileName()->GetPath()));
        actions.SetController(&*controller);
        RegisterMainActionHandlers(app.get(), actions);
        frame = std::make_unique<TExplorerFrame>();
        // The trees are filled from the controller's project and not from the fixture's, so the
        // node clicked in a popup belongs to the project that the commands work on.
        frame->Logic().Initialize(IntfPtr<IInterface>(controller->Project()));
        frame->resize(900, 600);
        // The frame has to be shown and laid out, because the popup helper works with item
        // positions on the screen.
        frame->show();
        LetEventsRun();
    }
    // Takes things down in the reverse of their dependence: the frame that shows the project, then
    // documents and containers, then the controller that holds the project, and the process-wide
    // pointers after that.
    void TearDown() override {
        frame.reset();
        app->GetDocuments()->CloseAll(soDontSave);
        const IntfPtr<IqsViewContainers> containers = app->GetDocViewManager()->GetViewContainers();
        while (containers->GetCount() > 0) containers->Remove(containers->GetItem(0).get());
        controller.reset();
        TheApp() = nullptr;
        SetUIHost(nullptr);
        EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
        ExplorerSampleFixture::TearDown();
    }
    // Handling one event can post others, such as a layout after a resize, so the queue is worked
    // through five times instead of once.
    static void LetEventsRun() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // Right-clicks the first node of the class and picks the popup's item
    // whose caption holds the text.
    void RunFromPopup(const std::string& classID, const QString& caption) {
        // The ASSERTs in this helper leave only the helper, not the test that calls it, so a
        // failed lookup is followed by the caller's own expectations.
        QTreeWidget* tree = frame->ProjectTreeWidget();
        const IntfPtr<IqsGenericTreeNode> node = NodeOf(frame->Logic().ProjectTree(), classID);
        ASSERT_TRUE(node) << classID;
        auto* item = static_cast<QTreeWidgetItem*>(node->GetControlNode());
        // An item under a collapsed parent has no visible rectangle, so every ancestor is expanded
        // before the position is asked for.
        for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) up->setExpanded(true);
        tree->scrollToItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        // The event carries the point twice, in viewport coordinates and in screen coordinates. It
        // is sent to the viewport, since visualItemRect counts from there.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &event);
        LetEventsRun();
        // The loop runs to the end, so if several captions hold the text the last one is taken.
        // The caption passed in has to be specific enough to fit one item.
        QAction* chosen = nullptr;
        for (QAction* action : frame->PopupMenu()->actions())
            if (action->text().contains(caption)) chosen = action;
        // The popup is closed before the action runs, so that a document or message the command
        // brings up doesn't meet an open menu.
        frame->PopupMenu()->hide();
        ASSERT_TRUE(chosen) << caption.toStdString();
        chosen->trigger();
        LetEventsRun();
    }
    // Goes from the tree node over its info node to the source file behind it and asks that for
    // the doc's full name. A context that isn't a source file gives an empty string, which the
    // test checks for.
    std::string FirstUnitDoc() {
        const IntfPtr<IqsGenericTreeNode> node = NodeOf(frame->Logic().ProjectTree(), "DelphiSourceFile");
        auto* unit = dynamic_cast<IQ4RSourceFile*>(node->GetInfoNode()->GetContext().get());
        return unit ? unit->GetFullName(kUnitDocFullName) : std::string();
    }

    // The test answers the application's messages through this host; TearDown reads its problems
    // after everything that could still raise one has been taken down.
    ScriptedUserInterfaceHost host;
    TdmMainActions actions;
    std::optional<MainWindowController> controller;
    std::unique_ptr<TExplorerFrame> frame;
};

// Goes through three states of the doc: absent and refused, absent and made by synchronising, and
// present with a change of the user's own.
TEST_F(ExplorerPopupCommands, TheUnitPopupOpensItsDocAsItIsOrSynchronisedFirst) {
    const std::string doc = FirstUnitDoc();
    ASSERT_FALSE(doc.empty());
    // The folder has to exist for the append further down and the doc must not. Removing a file
    // that isn't there is no error, so this works whether or not the sample brings the doc along.
    std::filesystem::create_directories(std::filesystem::path(doc).parent_path());
    std::filesystem::remove(doc);
    // As it is: a missing doc is offered to be made, which refreshes it.
    host.ExpectMessage("Unitdoc file: " + doc + " currently doesn't exist. Do you want to create it?",
                       DialogResult::No);
    RunFromPopup("DelphiSourceFile", QStringLiteral("without synchronising"));
    // The answer No has to leave both sides untouched: no file on disk and no document in the
    // application.
    EXPECT_FALSE(std::filesystem::exists(doc));
    EXPECT_EQ(app->GetDocuments()->GetCount(), 0);

    // No message is scripted for this way, because synchronising makes the absent doc without
    // asking.
    RunFromPopup("DelphiSourceFile", QStringLiteral("Synchronise and open"));
    ASSERT_TRUE(std::filesystem::exists(doc));
    ASSERT_TRUE(app->GetActiveDocument());
    EXPECT_EQ(app->GetActiveDocument()->GetFileName(), doc);

    app->GetDocuments()->CloseAll(soDontSave);
    // Appending keeps the generated content and adds a marker at its end, as a user's edit would.
    std::ofstream(doc, std::ios::app) << "\n<!-- mine -->\n";
    RunFromPopup("DelphiSourceFile", QStringLiteral("without synchronising"));
    // The marker is still in the file after the command, so opening without synchronising didn't
    // write the doc anew.
    EXPECT_NE(ReadFileBytes(doc).find("<!-- mine -->"), std::string::npos);
    ASSERT_TRUE(app->GetActiveDocument());
    EXPECT_EQ(app->GetActiveDocument()->GetFileName(), doc);
}

// F1 on the Properties page opens the page of its node's tree: an output
// of the project the page on projects and outputs, a global node settings.
TEST_F(ExplorerPopupCommands, TheSelectedNodeNamesTheManualPageF1Opens) {
    // Nothing has been selected yet, so the contents page is the answer.
    EXPECT_EQ(frame->ManualPageOfSelectedNode(), "index.html");
    // Items count from 0, so this is the second output of the project.
    const IntfPtr<IQ4ROutput> chm = controller->Project()->GetOutputs()->GetItem(1);
    IqsWriteableInfoNode* root = frame->Logic().ProjectTree()->GetRootNode()->GetInfoNode().get();
    // The node is found by the output object it stands for, not by its caption, so the test
    // doesn't depend on how the tree labels outputs.
    const IntfPtr<IqsWriteableInfoNode> output = root->FindChildByContext(chm.get(), 0);
    ASSERT_TRUE(output);
    // Selects through the tree that the visual node itself reports, so the same helper serves the
    // project tree and the global tree.
    const auto select = [&](IqsWriteableInfoNode* node) {
        const IntfPtr<IqsGenericTreeNode> visual = node->GetTreeNode();
        visual->GetTree()->SelectNode(visual.get());
        LetEventsRun();
    };
    select(output.get());
    EXPECT_EQ(frame->ManualPageOfSelectedNode(), "projects-and-outputs.html");
    const IntfPtr<IqsGenericTreeNode> general = NodeOf(frame->Logic().GlobalTree(), "GeneralSettings");
    ASSERT_TRUE(general);
    select(general->GetInfoNode().get());
    EXPECT_EQ(frame->ManualPageOfSelectedNode(), "settings.html");
}

// An editor whose Save writes "saved" into its file.
TStubEditorAddIn* NewSavingEditorAddIn() {
    // The first two callbacks stay null; the third receives the file's name and writes the text
    // that shows a save took place. The ID differs from the quiet editor's.
    return new TStubEditorAddIn("{6A1B0C55-0000-0000-0000-0000000000E3}", "Saving", [] {
        return new TStubEditor({nullptr, nullptr, [](const std::string& fileName) { WriteFileAtomically(fileName, "saved"); }});
    });
}

// The main window over the sample project with its explorer's trees, then
// another project opened from File > Open.
class OpenAnotherProject : public testing_support::ExplorerSampleFixture {
protected:
    // Unlike the fixture above, this one builds the whole main window and opens no project. The
    // tests do that themselves with LoadFile, as changing from one project to another is what they
    // look at.
    void SetUp() override {
        ExplorerSampleFixture::SetUp();
        InstallMainWindowWindows();
        SetUIHost(&host);
        TheApp() = IntfPtr<IqsApplication>(app.get());
        app->RegisterInternalAddIn(kViewContainerAddInsCategory, IntfPtr<IInterface>(new TqsMultiDocContainerAddIn))
            ->SetInstalled(true);
        app->RegisterInternalAddIn(kDocumentEditorAddInsCategory, IntfPtr<IInterface>(NewSavingEditorAddIn()))
            ->SetInstalled(true);
        // The start page is written before the window is made on the same program folder.
        scratch.Write("program/html/welcome.html", "<html><body>Welcome</body></html>");
        window = std::make_unique<TMainWindow>(actions, scratch.File("program"));
        // The same grid object is registered as the main one and given to the window, so messages
        // that a test shows through it appear in the window's panel.
        grid = IntfPtr<TMessageGrid_AppSpecific>(new TMessageGrid_AppSpecific);
        RegisterMainMessageGrid(grid);
        window->SetMessageGrid(grid);
        controller.emplace(true);
        // The window gets its grid and controller before InitGUISystem is called, and it is shown
        // only once that is done.
        window->SetController(&*controller);
        window->InitGUISystem();
        window->resize(1000, 700);
        window->show();
        LetEventsRun();
    }
    void TearDown() override {
        app->GetDocuments()->CloseAll(soDontSave);
        const IntfPtr<IqsViewContainers> containers = app->GetDocViewManager()->GetViewContainers();
        while (containers->GetCount() > 0) containers->Remove(containers->GetItem(0).get());
        // The window lives a little longer than the controller, so it is told to let go of it
        // before the controller is destroyed.
        window->SetController(nullptr);
        controller.reset();
        window.reset();
        grid.reset();
        TheApp() = nullptr;
        SetUIHost(nullptr);
        EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
        ExplorerSampleFixture::TearDown();
    }
    static void LetEventsRun() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // Reads the output list as the user sees it, in order, which makes a change of project visible
    // by its names.
    Lines ComboTexts() const {
        Lines texts;
        for (int i = 0; i < window->OutputCombo()->count(); ++i)
            texts.push_back(window->OutputCombo()->itemText(i).toStdString());
        return texts;
    }

    ScriptedUserInterfaceHost host;
    TdmMainActions actions;
    std::unique_ptr<TMainWindow> window;
    IntfPtr<TMessageGrid_AppSpecific> grid;
    std::optional<MainWindowController> controller;
};

TEST_F(OpenAnotherProject, TheProjectBeforeTakesItsDocumentsMessagesAndPagesAlong) {
    const std::string sample = project->GetProjectFileName()->GetPath();
    std::string text = ReadFileBytes(sample);
    // The 18 characters are the length of Output Name="HTML" with both quotation marks. The second
    // project so differs from the sample in the name of one output, and the list shows which
    // project is open. If the text weren't there, replace would throw and the test would fail.
    text.replace(text.find("Output Name=\"HTML\""), 18, "Output Name=\"Pages\"");
    const std::string other = scratch.Write("SampleLib/Other.Q4RProject", text);
    ASSERT_TRUE(window->LoadFile(sample));
    EXPECT_EQ(ComboTexts(), (Lines{"HTML", "CHM", "WinHelp", "All"}));
    // Two changed documents, the messages of a build, a node on the Properties page.
    const std::string first = scratch.Write("first.txt", "first");
    const std::string second = scratch.Write("second.txt", "second");
    // Setting the modified flag is enough to bring up the question; the files keep the text
    // written above until a save replaces it.
    for (const std::string& file : {first, second}) {
        const IntfPtr<IqsDocument> document = app->GetDocuments()->Open(file, nullptr);
        ASSERT_TRUE(document);
        document->SetModified(true);
    }
    const IntfPtr<TqsProcessingMessages> messages(new TqsProcessingMessages);
    messages->Add(TqsProcessingMessage::Create("broken", 0, 0, kMessageError));
    grid->ShowMessages(messages);
    // The panel has to be open before the change, or its height of 0 afterwards would prove
    // nothing.
    ASSERT_GE(window->PanelHeight(), kMessagePanelMinimumHeight);
    window->Explorer()->Logic().GotoProjectNode("outputs");
    LetEventsRun();
    ASSERT_FALSE(window->Explorer()->Header()->text().isEmpty());
    // The node's picture in the header (the fixture's classes have none).
    QPixmap picture(16, 16);
    picture.fill(Qt::darkBlue);
    // The test puts a picture in itself, so a null pixmap after the change shows that the header
    // was emptied.
    window->Explorer()->HeaderImage()->setPixmap(picture);

    // Each changed document is offered to be saved, the last opened first.
    host.ExpectMessage("Save changes to " + second + "?", DialogResult::Yes);
    // The two answers differ on purpose, so that saving and discarding are both seen in one change
    // of project.
    host.ExpectMessage("Save changes to " + first + "?", DialogResult::No);
    ASSERT_TRUE(window->LoadFile(other));
    EXPECT_EQ(controller->Project()->GetProjectFileName()->GetPath(), other);
    EXPECT_EQ(app->GetDocuments()->GetCount(), 0);
    // Yes ran the editor's save callback, so second.txt went from "second" to "saved"; No left
    // first.txt at "first".
    EXPECT_EQ(ReadFileBytes(second), "saved");
    EXPECT_EQ(ReadFileBytes(first), "first");
    EXPECT_EQ(window->PanelHeight(), 0);
    EXPECT_TRUE(window->Explorer()->Header()->text().isEmpty());
    EXPECT_TRUE(window->Explorer()->HeaderImage()->pixmap().isNull());
    // The first entry has turned from "HTML" to "Pages" and the other three read the same, so the
    // list was filled anew from the second project.
    EXPECT_EQ(ComboTexts(), (Lines{"Pages", "CHM", "WinHelp", "All"}));
}


// Cancel at a changed document's question keeps the project before as it
// was: the document open with its changes, the messages, the Properties
// page, the outputs; nothing of the project being opened shows. Both ways to
// another project: File > Open and File > New.
TEST_F(OpenAnotherProject, CancelAtADocumentsQuestionKeepsTheProjectBeforeAsItWas) {
    const std::string sample = project->GetProjectFileName()->GetPath();
    std::string text = ReadFileBytes(sample);
    text.replace(text.find("Output Name=\"HTML\""), 18, "Output Name=\"Pages\"");
    const std::string other = scratch.Write("SampleLib/Other.Q4RProject", text);
    // The way through File > New makes a project from templates, so the setting points to a
    // scratch folder with the topic file written on the next line.
    VessaroSettings().SetGlobalProperty("TemplatesDir", scratch.File("Templates"));
    scratch.Write("Templates/Topicfiles/Standard.topics", "<!DOCTYPE QSHelpSource>\n<QSHelpSource/>\n");
    std::filesystem::create_directories(scratch.File("New"));
    // Each way asks the question it is given after its own dialogs.
    using Question = std::function<void()>;
    // The scripted file dialog is accepted with the other project's path, and the question about
    // the changed document comes after it. The lambda returns the path whose opening is refused.
    const auto openThroughFileOpen = [&](const Question& question) {
        host.ExpectDialog("", true, other);
        question();
        window->ActionOf("acProjectOpen")->trigger();
        return other;
    };
    // The wizard writes its project, whose opening is cancelled: the wizard
    // shows again and is cancelled too.
    const auto openThroughFileNew = [&](const Question& question) {
        // The question is scripted before the wizard starts, since the wizard is driven through
        // its real widgets and the host is asked only once Finish tries to open the new project.
        question();
        bool shownAgain = false;
        // Triggering the menu item blocks in the wizard's own event loop. The timer is set
        // beforehand and fires inside that loop, where it can fill in the pages.
        QTimer::singleShot(0, [&] {
            auto* wizard = dynamic_cast<TNewHelpProjectWizard*>(QApplication::activeModalWidget());
            if (!wizard) return;
            // The name typed here and the folder typed on a later page together give the path
            // returned below, New/Tides.Q4RProject.
            QTest::keyClicks(wizard->ExeName(), "Tides");
            for (int i = 0; i < 2; ++i) QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
            QTest::keyClicks(wizard->OutputPath()->LineEdit(), QString::fromStdString(scratch.File("New")));
            QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
            // Has to be read between the click on Finish and the reject: at this point the
            // cancelled opening must have left the wizard on the screen.
            shownAgain = wizard->isVisible();
            // Ends the wizard's event loop; without it the trigger further down wouldn't return.
            wizard->reject();
        });
        QMenu* newMenu = window->FileMenu()->findChild<QMenu*>(QStringLiteral("NewMenu"));
        for (QAction* item : newMenu->actions())
            if (item->text() == QStringLiteral("Application Help Project...")) item->trigger();
        // Stays false if the timer found no wizard, so a wizard that didn't come up fails here
        // too.
        EXPECT_TRUE(shownAgain);
        return scratch.File("New/Tides.Q4RProject");
    };
    const std::pair<const char*, std::function<std::string(const Question&)>> ways[] = {{"File > Open", openThroughFileOpen},
                                                                         {"File > New", openThroughFileNew}};
    for (const auto& [way, open] : ways) {
        SCOPED_TRACE(way);
        // Both turns begin by loading the sample, so the second doesn't depend on what the first
        // left behind.
        ASSERT_TRUE(window->LoadFile(sample));
        // The text differs from the "saved" that the editor's save would write, so an unwanted
        // save can be told from an untouched file.
        const std::string changed = scratch.Write("changed.txt", "as saved");
        const IntfPtr<IqsDocument> document = app->GetDocuments()->Open(changed, nullptr);
        ASSERT_TRUE(document);
        document->SetModified(true);
        const IntfPtr<TqsProcessingMessages> messages(new TqsProcessingMessages);
        messages->Add(TqsProcessingMessage::Create("broken", 0, 0, kMessageError));
        grid->ShowMessages(messages);
        window->Explorer()->Logic().GotoProjectNode("outputs");
        LetEventsRun();
        // The header and the title are kept as they are now and compared after the refusal, so the
        // test needs no fixed wording for them.
        const QString header = window->Explorer()->Header()->text();
        const QString caption = window->windowTitle();
        ASSERT_FALSE(header.isEmpty());

        const std::string refused =
            open([&] { host.ExpectMessage("Save changes to " + changed + "?", DialogResult::Cancel); });
        LetEventsRun();
        // The project file does exist, so the opening stopped because of the answer Cancel and not
        // for lack of a file. For File > New it also shows that the wizard had written its
        // project.
        EXPECT_TRUE(std::filesystem::exists(refused));
        EXPECT_EQ(controller->Project()->GetProjectFileName()->GetPath(), sample);
        ASSERT_EQ(app->GetDocuments()->GetCount(), 1);
        // Compares the objects themselves: the document must be the one opened before, not one
        // closed and opened again.
        EXPECT_EQ(app->GetDocuments()->GetItem(0).get(), document.get());
        EXPECT_TRUE(document->GetModified());
        EXPECT_EQ(ReadFileBytes(changed), "as saved");
        EXPECT_GE(window->PanelHeight(), kMessagePanelMinimumHeight);
        EXPECT_EQ(window->Explorer()->Header()->text(), header);
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_EQ(ComboTexts(), (Lines{"HTML", "CHM", "WinHelp", "All"}));
        // A project whose opening was refused must not turn up among the recent ones.
        EXPECT_EQ(std::count(controller->RecentProjects().begin(), controller->RecentProjects().end(), refused), 0);
        // Checked inside the loop, while the trace still names the way that caused the problem.
        EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
        // The document is still marked as changed. Closing it here without saving keeps the next
        // turn's LoadFile from asking about it.
        app->GetDocuments()->CloseAll(soDontSave);
    }
}

}  // namespace
}  // namespace vessaro
