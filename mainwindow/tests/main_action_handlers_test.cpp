// The explorer's commands through the application's action system, run as a
// popup runs them (the tree node's arguments), over an interactive main
// window with scripted dialogs, an editor for every file, a recording
// document opener and a stub browser.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/files/processes.h"
#include "framework/actions/actions_args.h"
#include "framework/actions/generic_trees.h"
#include "framework/actions/info_node_classes.h"
#include "framework/actions/info_nodes.h"
#include "framework/properties/global_settings.h"
#include "framework/properties/property_system.h"
#include "framework/tests/resource_package_fixture.h"
#include "mainwindow/about_box.h"
#include "mainwindow/actions/main_action_handlers.h"
#include "mainwindow/actions/main_actions.h"
#include "mainwindow/tests/main_window_fixture.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

using Lines = std::vector<std::string>;

// A node of the explorer's tree as far as the commands look at it.
class TFakeTreeNode final : public TInterfacedObject, public virtual IqsGenericTreeNode {
public:
    // Either argument may be null. A null info gives a node without a class or context, and a null
    // parent gives a root; the tests use both to provoke the handlers' error messages.
    TFakeTreeNode(IntfPtr<IqsWriteableInfoNode> info, IntfPtr<IqsGenericTreeNode> parent)
        : info_(std::move(info)), parent_(std::move(parent)) {}
    void DeepRelease() override {}
    std::string GetText() override { return {}; }
    void SetText(const std::string&) override {}
    void DeleteChildren() override {}
    IntfPtr<IqsWriteableInfoNodeClass> GetNodeClass() override { return info_ ? info_->GetClass() : nullptr; }
    IntfPtr<IqsWriteableInfoNode> GetInfoNode() override { return info_; }
    IntfPtr<IqsGenericTreeNode> AddChild(IqsWriteableInfoNode*) override { return nullptr; }
    IqsGenericTree* GetTree() override { return nullptr; }
    IntfPtr<IqsGenericTreeNode> GetParent() override { return parent_; }
    void* GetControlNode() override { return nullptr; }
    IntfPtr<IqsGenericTreeNode> FindByNodeClass(IqsWriteableInfoNodeClass*) override { return nullptr; }
    bool GetExpanded() override { return false; }
    void SetExpanded(bool) override {}
    int GetChildCount() override { return 0; }
    IntfPtr<IqsGenericTreeNode> GetChild(int) override { return nullptr; }

private:
    IntfPtr<IqsWriteableInfoNode> info_;
    IntfPtr<IqsGenericTreeNode> parent_;
};

// The nodes share one static class, because the commands tested here decide by the context object.
// A null context stands for a node that carries nothing.
IntfPtr<IqsWriteableInfoNode> InfoNode(IntfPtr<IInterface> context, TObject* data = nullptr) {
    static const IntfPtr<IqsWriteableInfoNodeClass> nodeClass(new TqsWriteableInfoNodeClassExBase(nullptr, "x"));
    IntfPtr<IqsWriteableInfoNode> node(new TqsInfoNode(nodeClass));
    node->SetContext(std::move(context));
    node->SetDataObject(data);
    return node;
}

IntfPtr<IqsGenericTreeNode> TreeNode(IntfPtr<IqsWriteableInfoNode> info, IntfPtr<IqsGenericTreeNode> parent = nullptr) {
    return IntfPtr<IqsGenericTreeNode>(new TFakeTreeNode(std::move(info), std::move(parent)));
}

// An empty context still leaves the "Context: " label in the text, which is how the message for a
// wrong node context reads.
std::string InternalError(const std::string& message, const std::string& context) {
    return "Internal error: " + message + "\r\n\r\nContext: " + context +
           "\r\n\r\nPlease notice support if this message is unexpected.";
}

// Runs the explorer's commands with their outside effects made visible: programs are replaced by
// recording scripts, dialogs are answered by the scripted host, and builds note the output they
// ran for. A test normally calls OpenProject, picks an output with SelectOutput or a node with
// UnitNode, and then goes through RunFromNode or ExecuteNamedAction.
class ExplorerCommands : public InteractiveWindow {
protected:
    // The base SetUp comes first, since the registration below needs its application and the
    // actions need its window.
    void SetUp() override {
        InteractiveWindow::SetUp();
        actions.SetController(&*window);
        actions.SetProgramDirectory(scratch.File("program"));
        // The lambda reads the member when a command asks for it, so a selection made later in a
        // test is seen without setting the callback again.
        actions.selectedProjectNode = [this] { return selected; };
        RegisterMainActionHandlers(app.get(), actions);
        // The node sets give the actions their names.
        app->GetActionSystem()->Find("352DA3A9-C597-49D5-8C1B-0EB9BB19A4B2")->SetName("InvokeBrowser");
        std::filesystem::create_directories(scratch.File("program"));
        SetDocumentOpener(Recorder("opener"));
        // A fresh property system keeps a setting written by one test, such as
        // "UpgradeCheckServer", from reaching the next. The former one is kept for TearDown.
        savedProperties_ = ThePropertySystem();
        ThePropertySystem() = IntfPtr<IQ4XPropertySystem>(new TqsPropertySystem);
        DefineGlobalSettings(*ThePropertySystem());
    }
    // The selected node holds an output of the window's project, so it is dropped before the base
    // class takes the window down.
    void TearDown() override {
        ThePropertySystem() = savedProperties_;
        SetDocumentOpener("xdg-open");
        selected = nullptr;
        InteractiveWindow::TearDown();
    }

    // A script that writes its arguments, one a line, to record-<name>.
    std::string Recorder(const std::string& name, const std::string& path = {}) {
        // Without a path the script lands in the scratch directory as <name>.sh. With one it takes
        // the place of a program that is looked for at a fixed location, as the browser is.
        const std::string script = path.empty() ? scratch.File(name + ".sh") : path;
        const std::string record = scratch.File("record-" + name);
        // The lines go to a .part file that is then renamed. The record therefore appears complete
        // in one step, and a reader that waits for its name cannot catch it half written. The
        // quoted "$@" keeps each argument whole, even with blanks or quotes in it.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << record << ".part'\nmv '" << record
                              << ".part' '" << record << "'\n";
        ::chmod(script.c_str(), 0755);
        return script;
    }
    // What the detached recorder wrote, once it has.
    Lines Recorded(const std::string& name) {
        const std::string record = scratch.File("record-" + name);
        // Waits at most 2000 times 10 milliseconds, about 20 seconds. When no record turns up the
        // stream below fails to open and the result is empty, so the caller's comparison fails
        // instead of the test hanging.
        for (int i = 0; i < 2000 && !std::filesystem::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        Lines lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // An unknown ID gives null here, so the caller can report the table row it belongs to.
    IntfPtr<IqsActionHandler> HandlerOf(const std::string& id) {
        const IntfPtr<IqsAction> action = app->GetActionSystem()->Find(id);
        return action ? action->GetDefaultHandler() : nullptr;
    }
    // Runs the action of that ID as a popup does: straight to its handler.
    void RunFromNode(const std::string& id, IntfPtr<IqsGenericTreeNode> node) {
        // The enabled state is not looked at on this path, so a command has to check its own
        // preconditions when it runs. Tests rely on that to reach the messages of commands that
        // would be disabled.
        const IntfPtr<IqsAction> action = app->GetActionSystem()->Find(id);
        ASSERT_TRUE(action);
        const IntfPtr<TqsActionArgs> args = MakeTreeNodeActionArgs(std::move(node));
        action->GetDefaultHandler()->Execute(action.get(), args.get());
    }
    // The command finds the output as the context of the selected node. The index counts in the
    // order in which the outputs were given to OpenProject.
    void SelectOutput(int index) { selected = InfoNode(IntfPtr<IInterface>(window->Project()->GetOutputs()->GetItem(index).get())); }

    // The project "Lib" with the source directory "Src" holding Unit1.pas
    // (documented in "Docs"), and its outputs; each build writes its
    // output's result file and records the output's name.
    void OpenProject(const std::vector<std::pair<std::string, std::string>>& projectOutputs = {{"Help", "HTMLHelp"}}) {
        // The directory is added to the fixture's project first, and Prepare then gives the file
        // that the window opens. The names are relative and match the folders made under P below.
        const IntfPtr<TQ4RSourceDirectory> directory = project->Delphi().SourceDirectories().AddNew();
        directory->GetSourceDir()->SetName("Src");
        directory->GetDocDir()->SetName("Docs");
        directory->AddFile("Unit1.pas");
        for (const char* folder : {"P/Src", "P/Docs"}) std::filesystem::create_directories(scratch.File(folder));
        scratch.Write("P/Src/Unit1.pas", "unit Unit1;\ninterface\nprocedure Go;\nimplementation\nprocedure Go; begin end;\nend.\n");
        docFile = scratch.Write("P/Docs/Unit1.UnitDoc", "keep");
        window->OpenProject(Prepare({{"Each",
                                      [this](auto& args) {
                                          // The task runs once for each output built, so the list
                                          // shows both which outputs were built and in what order.
                                          const IntfPtr<IQ4ROutput> output = args.GetCurrentTask()->GetOutput();
                                          built.push_back(output->GetName());
                                          const std::string result = output->GetEngineSettings()->GetHelpFileName();
                                          // An output stream does not create missing folders, and
                                          // without the result file a later open command would ask
                                          // to build again.
                                          std::filesystem::create_directories(std::filesystem::path(result).parent_path());
                                          std::ofstream(result) << "built";
                                      }}},
                                    projectOutputs, "Output"));
        // Taken from the project the window loaded, not from the fixture's own one, because the
        // commands work on the window's objects. The plain pointer is valid only while that
        // project stays open.
        group = &window->Project()->Delphi().SourceDirectories().Directory(0);
        unit = group->GetFiles()->GetItem(0);
    }
    // The handlers look for the source directory in the parent's context, so the unit's node needs
    // a parent that carries it.
    IntfPtr<IqsGenericTreeNode> UnitNode() {
        const IntfPtr<IqsGenericTreeNode> directoryNode = TreeNode(InfoNode(IntfPtr<IInterface>(group)));
        return TreeNode(InfoNode(IntfPtr<IInterface>(unit.get())), directoryNode);
    }

    TdmMainActions actions;
    // Null means that nothing is selected, which the output commands answer with "No output
    // selected".
    IntfPtr<IqsWriteableInfoNode> selected;
    std::string docFile;
    TQ4RSourceDirectory* group = nullptr;
    IntfPtr<IQ4RSourceFile> unit;
    Lines built;

private:
    IntfPtr<IQ4XPropertySystem> savedProperties_;
};

TEST_F(ExplorerCommands, EachIDOfTheTableResolvesToItsHandler) {
    using Check = std::function<bool(IqsActionHandler*)>;
    // The argument is a typed null pointer that is never dereferenced; it only carries the handler
    // type into the cast. A null handler fails the cast as well.
    const auto is = [](auto* sample) {
        return Check([](IqsActionHandler* h) { return dynamic_cast<decltype(sample)>(h) != nullptr; });
    };
    // The entries stand in the order of the handler table, since row i is checked by entry i.
    // Where two rows share a handler class, the check also looks at the setting that tells them
    // apart, such as depth 0 against depth 1.
    const Check checks[] = {
        [](IqsActionHandler* h) { auto* o = dynamic_cast<TQ4RActionHandler_OpenUnitDoc*>(h); return o && o->SyncFirst(); },
        [](IqsActionHandler* h) { auto* o = dynamic_cast<TQ4RActionHandler_OpenUnitDoc*>(h); return o && !o->SyncFirst(); },
        is(static_cast<TQ4RActionHandler_OpenPascalFile*>(nullptr)),
        is(static_cast<TQ4RActionHandler_SyncUnitDoc*>(nullptr)),
        is(static_cast<TQ4RActionHandler_OpenTopicFile*>(nullptr)),
        is(static_cast<TQ4RActionHandler_OpenCategoryFile*>(nullptr)),
        is(static_cast<TQ4RActionHandler_OpenDatabaseDocFile*>(nullptr)),
        [](IqsActionHandler* h) { auto* o = dynamic_cast<TQ4RActionHandler_BuildProject*>(h); return o && o->Depth() == 0; },
        [](IqsActionHandler* h) { auto* o = dynamic_cast<TQ4RActionHandler_BuildProject*>(h); return o && o->Depth() == 1; },
        is(static_cast<TQ4RActionHandler_CheckForUpgrades*>(nullptr)),
        is(static_cast<TQ4RActionHandler_NewAppHelpProjectWizard*>(nullptr)),
        is(static_cast<TQ4RActionHandler_NewLibraryHelpProjectWizard*>(nullptr)),
        is(static_cast<TQ4RActionHandler_BuildCurrentOutput*>(nullptr)),
        is(static_cast<TQ4RActionHandler_OpenCurrentOutput*>(nullptr)),
        is(static_cast<TQ4RActionHandler_InvokeQ4RBrowser*>(nullptr)),
    };
    const std::vector<MainActionHandlerRow>& table = MainActionHandlerTable();
    // The sizes have to agree before the loop, which indexes the checks by table row.
    ASSERT_EQ(table.size(), std::size(checks));
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string id = table[i].id;
        EXPECT_EQ(id.find('{'), std::string::npos);
        const IntfPtr<IqsActionHandler> handler = HandlerOf(id);
        EXPECT_TRUE(handler && checks[i](handler.get())) << table[i].handler;
        // The resources name the same actions with braces.
        EXPECT_EQ(HandlerOf("{" + id + "}"), handler) << table[i].handler;
    }
}

TEST_F(ExplorerCommands, TheContextRoutinesNameWhatIsMissing) {
    OpenProject();
    const std::string wrong = InternalError("Error executing action, unknown/wrong node context", "");
    const IntfPtr<IInterface> unitContext(unit.get());
    // Here the parent's context is the source file itself, so there is a parent but no file group
    // in it.
    const IntfPtr<IqsGenericTreeNode> noFileGroup =
        TreeNode(InfoNode(unitContext), TreeNode(InfoNode(IntfPtr<IInterface>(unit.get()))));
    // This parent exists but has no info node. That gives the message for a wrong context, not the
    // one for a missing parent.
    const IntfPtr<IqsGenericTreeNode> bareParent = TreeNode(InfoNode(unitContext), TreeNode(nullptr));
    // The cases go from no node at all, over a node without context, to nodes whose parent is
    // missing or of the wrong kind. The last one runs a command that does not accept a source file
    // as its context.
    const struct {
        const char* id;
        IntfPtr<IqsGenericTreeNode> node;
        std::string message;
    } cases[] = {
        {"6B79E4B1-8950-11D4-84EB-00C0F029A6BA", nullptr, wrong},
        {"6B79E4B1-8950-11D4-84EB-00C0F029A6BA", TreeNode(InfoNode(nullptr)), wrong},
        {"6B79E4B2-8950-11D4-84EB-00C0F029A6BA", TreeNode(InfoNode(unitContext)),
         InternalError("Expected parent node", "L0MustGetParentSourceDirectory")},
        {"6B79E4B5-8950-11D4-84EB-00C0F029A6BA", noFileGroup,
         InternalError("Expected parent node to have a FileGroup object", "L0MustGetParentFileGroup")},
        {"6B79E4B2-8950-11D4-84EB-00C0F029A6BA", bareParent, wrong},
        {"829F3761-AB40-11D4-98D4-0080ADC83DCD", TreeNode(InfoNode(unitContext)), wrong},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageOf([&] { RunFromNode(c.id, c.node); }), c.message) << c.id;
    // No case may get as far as opening a document before it fails.
    EXPECT_EQ(OpenDocuments(), Lines{});
}

TEST_F(ExplorerCommands, OpenUnitDocOpensTheDocWithAndWithoutSynchronising) {
    OpenProject();
    RunFromNode("6B79E4B2-8950-11D4-84EB-00C0F029A6BA", UnitNode());
    EXPECT_EQ(OpenDocuments(), Lines{"Unit1"});
    EXPECT_EQ(scratch.Read("P/Docs/Unit1.UnitDoc"), "keep");

    // Synchronising first writes the doc afresh from the source.
    app->GetDocuments()->CloseAll(soDontSave);
    // With the old file gone, the text found below can only come from synchronising; "Go" is the
    // procedure declared in Unit1.pas.
    std::filesystem::remove(docFile);
    RunFromNode("6B79E4B1-8950-11D4-84EB-00C0F029A6BA", UnitNode());
    EXPECT_EQ(OpenDocuments(), Lines{"Unit1"});
    EXPECT_NE(scratch.Read("P/Docs/Unit1.UnitDoc").find("Go"), std::string::npos);

    RunFromNode("6B79E4B3-8950-11D4-84EB-00C0F029A6BA", UnitNode());
    // The unit's documentation and its source both show as "Unit1", so the list cannot tell them
    // apart. The next check compares the active document's full file name instead.
    EXPECT_EQ(OpenDocuments(), (Lines{"Unit1", "Unit1"}));
    EXPECT_EQ(app->GetActiveDocument()->GetFileName(), unit->GetFullName(kSourceFullName));
}

TEST_F(ExplorerCommands, BuildCurrentOutputBuildsTheSelectedOutputAlone) {
    OpenProject({{"Help", "HTMLHelp"}, {"Web", "PlainHTML"}});
    const std::string buildOutput = "1358A94F-20E1-4F5B-8049-E83FE290F830";
    // The node passed is null throughout this test, since the command goes by the selected output
    // and not by its arguments.
    EXPECT_EQ(MessageOf([&] { RunFromNode(buildOutput, nullptr); }), "No output selected");
    EXPECT_EQ(built, Lines{});
    // Index 1 is "Web". A command that built the whole project would record "Help" as well.
    SelectOutput(1);
    RunFromNode(buildOutput, nullptr);
    EXPECT_EQ(built, Lines{"Web"});
}

TEST_F(ExplorerCommands, OpenCurrentOutputOffersToBuildANeverBuiltOutput) {
    OpenProject();
    const std::string openOutput = "84D79C4A-06AD-4B3D-93BA-A081AD568FA0";
    EXPECT_EQ(MessageOf([&] { RunFromNode(openOutput, nullptr); }), "No output selected");
    SelectOutput(0);
    const std::string result = window->Project()->GetOutputs()->GetItem(0)->GetEngineSettings()->GetHelpFileName();
    const std::string question = "The result file: " + result + " doesn't exist. Do you want to build it now?";
    host.ExpectMessage(question, DialogResult::Cancel);
    // Cancel raises the silent abort, while No below simply returns. Neither of them builds, as
    // the empty list afterwards shows.
    EXPECT_THROW(RunFromNode(openOutput, nullptr), EAbort);
    host.ExpectMessage(question, DialogResult::No);
    RunFromNode(openOutput, nullptr);
    EXPECT_EQ(built, Lines{});

    host.ExpectMessage(question, DialogResult::Yes);
    RunFromNode(openOutput, nullptr);
    EXPECT_EQ(built, Lines{"Help"});
    // After Yes the command goes on to open the file that the build has just written, without a
    // second call.
    EXPECT_EQ(Recorded("opener"), Lines{result});
    // Once it is there it opens without a question.
    std::filesystem::remove(scratch.File("record-opener"));
    // The old record had to be removed first, or Recorded would return the lines of the first
    // opening at once. No dialog is scripted for this run, and the build list stays as it was.
    RunFromNode(openOutput, nullptr);
    EXPECT_EQ(Recorded("opener"), Lines{result});
    EXPECT_EQ(built, Lines{"Help"});
}

TEST_F(ExplorerCommands, TheBrowserStartsOnTheRuntimeDatabaseWithExactlyItsName) {
    // The first name holds blanks and both kinds of quotes, which would break the path apart if it
    // went through a shell unquoted. The third output has an engine that the browser command
    // cannot serve.
    OpenProject({{"Help \"1\" of 'two'", "HTMLHelp"}, {"Web", "PlainHTML"}, {"Lost", "Unknown"}});
    const std::string browser = scratch.File("program/VessaroBrowser");
    const std::string invoke = "352DA3A9-C597-49D5-8C1B-0EB9BB19A4B2";
    EXPECT_EQ(actions.BrowserProgram(), browser);
    // An output whose engine writes no run-time database is refused: the
    // command is disabled, and run anyway it names the output.
    SelectOutput(2);
    EXPECT_FALSE(actions.ExecuteNamedAction("InvokeBrowser", 0, 0, nullptr));

    SelectOutput(0);
    // The database of this output does not exist yet either, so the message also shows that the
    // program is looked for before the database.
    EXPECT_EQ(MessageOf([&] { RunFromNode(invoke, nullptr); }),
              "Sorry, couldn't locate the Vessaro Browser program. Expected it to be named: " + browser + ".");
    // The recorder is written under the browser's own name, and from here on the program counts as
    // found.
    Recorder("browser", browser);
    SelectOutput(2);
    EXPECT_EQ(MessageOf([&] { actions.InvokeBrowser(); }),
              "The output \"Lost\" writes no run-time database (.Q4R) for the browser to open.");
    // Both HTML outputs write one.
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        SelectOutput(index);
        // The path contains the output's name unchanged, quotes included.
        const std::string database = actions.SelectedRuntimeDatabase();
        ASSERT_NE(database.find(window->Project()->GetOutputs()->GetItem(index)->GetName()), std::string::npos)
            << database;
        EXPECT_EQ(MessageOf([&] { RunFromNode(invoke, nullptr); }),
                  "The .Q4R file: \r\n\r\n" + database + "\r\n\r\ndoesn't exist [yet]. Please build the output first.");
        std::filesystem::create_directories(std::filesystem::path(database).parent_path());
        std::ofstream(database) << "q4r";
        // The second pass must not read the record of the first one. On the first pass there is
        // nothing to remove, which is no error.
        std::filesystem::remove(scratch.File("record-browser"));
        // The action is named "InvokeBrowser", so finding it in lower case shows that the lookup
        // ignores case.
        EXPECT_TRUE(actions.ExecuteNamedAction("invokebrowser", 0, 0, nullptr));
        // One single line equal to the path proves that the browser got it as one argument.
        EXPECT_EQ(Recorded("browser"), Lines{database});
    }
}

TEST_F(ExplorerCommands, TheUpdateCheckOpensTheVersionPageOfTheServerSet) {
    const std::string check = "829F3764-AB40-11D4-98D4-0080ADC83DCD";
    // Without a server the command only shows this message and returns; it does not abort, so the
    // call below is expected to finish normally.
    host.ExpectMessage(
        "No server for the version check is set. Set \"UpgradeCheckServer\" in the settings to the web address of "
        "the server that answers it.");
    RunFromNode(check, nullptr);
    // The setting goes into the property system made by SetUp and disappears with it.
    VessaroSettings().SetGlobalProperty("UpgradeCheckServer", "https://updates.example.org/vessaro");
    RunFromNode(check, nullptr);
    EXPECT_EQ(Recorded("opener"), Lines{"https://updates.example.org/vessaro/versions/q4r.vchk?build=" +
                                        ProgramVersion() + "&prod=orlin"});
}

TEST_F(ExplorerCommands, EditCategoriesDocCopiesTheDefaultOnceAndOpensIt) {
    const std::string global = scratch.File("data/GlobalDoc/GlobalCategories.CatDoc");
    const std::string missingDefault = scratch.File("program/Defaults/GlobalCategories.CatDoc");
    host.ExpectMessage("Expected to find a file named: " + missingDefault +
                       " to be used as the starting point for the global categories document, but didn't find such "
                       "a file.\r\n\r\nThis may be a Vessaro setup-script bug.");
    // A missing default aborts after the message, and the check below makes sure that no empty
    // global document is left behind.
    EXPECT_THROW(actions.EditGlobalCategoriesDoc(global, missingDefault), EAbort);
    EXPECT_FALSE(std::filesystem::exists(global));

    std::filesystem::create_directories(scratch.File("program/Defaults"));
    const std::string shipped = scratch.Write("program/Defaults/GlobalCategories.CatDoc", "<default/>");
    actions.EditGlobalCategoriesDoc(global, shipped);
    EXPECT_EQ(scratch.Read("data/GlobalDoc/GlobalCategories.CatDoc"), "<default/>");
    EXPECT_EQ(OpenDocuments(), Lines{"GlobalCategories"});

    // The document is closed so that the second call has to open it again, and one entry in the
    // list then means one opening.
    app->GetDocuments()->CloseAll(soDontSave);
    // This stands for a document the user has edited. It differs from the default, so a second
    // copy over it would show in the text.
    scratch.Write("data/GlobalDoc/GlobalCategories.CatDoc", "<mine/>");
    actions.EditGlobalCategoriesDoc(global, shipped);
    EXPECT_EQ(scratch.Read("data/GlobalDoc/GlobalCategories.CatDoc"), "<mine/>");
    EXPECT_EQ(OpenDocuments(), Lines{"GlobalCategories"});
}

TEST_F(ExplorerCommands, NamedActionsRunWhenTheyExist) {
    Lines ran;
    // The handler reaches the wizard through this callback, so the test sees the call without a
    // real dialog.
    actions.newLibraryHelpProject = [&] { ran.push_back("library wizard"); };
    // An unknown name gives false and raises nothing.
    EXPECT_FALSE(actions.ExecuteNamedAction("NoSuchAction", 0, 0, nullptr));
    // The handlers are bound by ID; the name comes with the node set's
    // actions, given here.
    app->GetActionSystem()->Find("2CEDC860-3A60-49E6-AB0E-44B7D5BE0F26")->SetName("NewLibraryHelpProjectWizard");
    EXPECT_TRUE(actions.ExecuteNamedAction("newlibraryhelpprojectwizard", 0, 0, nullptr));
    EXPECT_EQ(ran, Lines{"library wizard"});
    // Nothing was selected in this test, so the callback set in SetUp hands out null.
    EXPECT_EQ(actions.GetSelectedProjectNode(), nullptr);
    EXPECT_THROW(actions.GotoProjectNode("Outputs"), EAssertionFailed);
}

}  // namespace
