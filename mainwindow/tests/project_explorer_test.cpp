// The project explorer's logic over the sample project; the window is a
// fake over trees in memory and the generic editor a logging fake.

#include "mainwindow/explorer/project_explorer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/files/processes.h"
#include "framework/actions/actions_handlers.h"
#include "framework/properties/property_definitions.h"
#include "mainwindow/explorer/simple_action_groups.h"
#include "mainwindow/tests/explorer_sample_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Drives the project explorer with the calls its window would make and checks what reaches the
// view, the editors' log, the action handlers and the message boxes. The fixture builds the
// explorer over a fake view, makes it reachable through TheConfigEditor and initializes it with
// the sample project, so a test starts with both trees filled. Tests look nodes up by class ID in
// the global or the project tree, act on them and read the outcome back. Handlers, editors and
// property definitions are attached to the systems the explorer itself asks, and have to be in
// place before the call under test.
const char* const kNewOutputID = "{9528B8C1-C153-11D4-990A-0080ADC83DCD}";
const char* const kOpenUnitDocID = "{6B79E4B1-8950-11D4-84EB-00C0F029A6BA}";

// Records the contexts it runs for; disabled while told so.
class TRecordingHandler final : public TqsBaseActionHandler {
public:
    // Pushes null when the arguments carry no context interface, so the size of runs counts every
    // execution, with or without a context.
    void Execute(IqsAction*, IqsActionArgs* args) override {
        auto* withContext = dynamic_cast<IqsActionArgsEx*>(args);
        runs.push_back(withContext ? withContext->GetContext().get() : nullptr);
    }
    // Reads the flag at each update, so a test can switch the handler off and on again without
    // binding it anew.
    void Update(IqsAction*, IqsActionArgs*, bool& disabled) override { disabled = disable; }
    // Plain pointers that hold no reference; the tests only count them or compare them by
    // identity.
    std::vector<IInterface*> runs;
    bool disable = false;
};

class ExplorerOverSample : public ExplorerSampleFixture {
protected:
    // The base fixture goes first because Initialize needs its project. The global pointer is set
    // before Initialize, so that code reached from there already finds this explorer.
    void SetUp() override {
        ExplorerSampleFixture::SetUp();
        explorer.emplace(view);
        TheConfigEditor() = &*explorer;
        explorer->Initialize(IntfPtr<IInterface>(project.get()));
    }
    // Reverse order of SetUp: the explorer goes while the base fixture's project and systems still
    // stand.
    void TearDown() override {
        explorer.reset();
        ExplorerSampleFixture::TearDown();
    }
    // Keeps the order of the set, so the comparisons below check the order of the properties as
    // well as their names.
    std::vector<std::string> Names(const IntfPtr<IQ4XTypedProperties>& properties) {
        std::vector<std::string> names;
        for (int i = 0; i < properties->GetCount(); ++i) names.push_back(properties->GetItem(i)->GetName());
        return names;
    }
    // Asks the property system's provider directly and not the explorer. For a node without
    // properties the call raises, which one test below relies on.
    IntfPtr<IQ4XTypedProperties> PropertiesOf(IqsWriteableInfoNode* node) {
        return ThePropertySystem()->GetPropertiesForInfoNodeProvider()->GetPropertiesForInfoNode(node);
    }

    // Declared before the explorer that is built over it, and therefore destroyed after it.
    FakeExplorerView view;
    // Optional so that SetUp can delay construction until the base fixture is ready and TearDown
    // can end it early.
    std::optional<ProjectExplorer> explorer;
};

// The first Initialize ran in SetUp, so the counts taken at the start are its result; the repeated
// call with the same project has to leave them alone.
TEST_F(ExplorerOverSample, ASecondInitializeAddsNoTreeAndNoGroup) {
    const size_t items = view.project.items.size();
    // Without this guard an explorer that never fills its tree would pass, since zero items before
    // and after are equal too.
    ASSERT_GT(items, 0u);
    EXPECT_EQ(view.log, (std::vector<std::string>{"simple action groups", "mini tool groups"}));
    explorer->Initialize(IntfPtr<IInterface>(project.get()));
    EXPECT_EQ(explorer->NodeTrees()->GetCount(), 2);
    EXPECT_EQ(view.project.items.size(), items);
    EXPECT_EQ(view.log.size(), 2u);
    // The global tree is expanded fully, the project tree is not.
    EXPECT_TRUE(view.global.items.front()->node->GetExpanded());
    EXPECT_FALSE(NodeOf(explorer->ProjectTree(), "DelphiSourceDirectories")->GetExpanded());
}

TEST_F(ExplorerOverSample, ReselectingTheCurrentNodeReloadsNothing) {
    const IntfPtr<IqsGenericTreeNode> general = NodeOf(explorer->GlobalTree(), "GeneralSettings");
    ASSERT_TRUE(general);
    explorer->SelectNode(InfoOf(general));
    explorer->TreeChange(explorer->GlobalTree().get(), general.get());
    explorer->SelectNode(InfoOf(general));
    // Three calls, one entry: the first selection loads the editor, while the tree's change report
    // and the second selection find the node already current.
    EXPECT_EQ(log, std::vector<std::string>{"generic1 load General"});
    EXPECT_EQ(view.header.caption, "Global Configuration - General settings");
    EXPECT_EQ(view.page, ExplorerPage::Properties);
    EXPECT_EQ(explorer->GetCurrentNode(), InfoOf(general));
}

TEST_F(ExplorerOverSample, ChangesTheControlReportsWhileATreeClearsAreIgnored) {
    const IntfPtr<IqsGenericTreeNode> projectNode = NodeOf(explorer->ProjectTree(), "Project");
    explorer->SelectNode(InfoOf(projectNode));
    const IntfPtr<IqsGenericTree> tree = explorer->ProjectTree();
    // Acts like a tree control that reports a change of selection while its items are being
    // deleted; the null node means that nothing is selected.
    view.project.onDeletion = [&] { explorer->TreeChange(tree.get(), nullptr); };
    tree->Clear();
    // The callback refers to the local tree, so it is taken off before the test body ends and a
    // later deletion could call it.
    view.project.onDeletion = nullptr;
    // The caption and the editor still belong to the node selected before Clear, although the tree
    // is now empty.
    EXPECT_EQ(view.header.caption, "Project Contents - Project settings");
    EXPECT_TRUE(explorer->Controller().CurrentEditor());
}

TEST_F(ExplorerOverSample, ADoubleClickRunsTheDefaultActionOnlyWhenThereIsAnEnabledHandler) {
    const IntfPtr<TRecordingHandler> handler = MakeInterface<TRecordingHandler>();
    app->GetActionSystem()->Find(kOpenUnitDocID)->SetDefaultHandler(handler);
    const IntfPtr<IqsGenericTreeNode> unit = NodeOf(explorer->ProjectTree(), "DelphiSourceFile");
    const IntfPtr<IqsGenericTreeNode> topics = NodeOf(explorer->ProjectTree(), "topicfiles");
    ASSERT_TRUE(unit && topics);
    explorer->ExecuteDefaultAction(topics.get());  // no DefaultAction
    handler->disable = true;
    explorer->ExecuteDefaultAction(unit.get());
    // Covers both calls above: the node without a default action and the node whose handler is
    // disabled.
    EXPECT_TRUE(handler->runs.empty());
    handler->disable = false;
    // TreeDblClick is given only the tree, so the node it acts on is the selected one and must be
    // selected first.
    explorer->ProjectTree()->SelectNode(unit.get());
    explorer->TreeDblClick(explorer->ProjectTree().get());
    // Exactly one run, with the unit's own context, so the comparison also shows that the earlier
    // attempts were not made up for later.
    EXPECT_EQ(handler->runs, std::vector<IInterface*>{InfoOf(unit)->GetContext().get()});
}

TEST_F(ExplorerOverSample, InfoLinksRunTheirActionOrSayWhyNot) {
    const IntfPtr<TRecordingHandler> handler = MakeInterface<TRecordingHandler>();
    app->GetActionSystem()->Find(kNewOutputID)->SetDefaultHandler(handler);
    // Messages accumulate during a test, so the successful link is checked against the count taken
    // before it.
    const size_t shown = Shown().size();
    // The prefix counts in any case, and the action's name is what follows the last slash, here
    // NewOutput.
    explorer->FollowInfoLink("ACTION:/pages/NewOutput");
    EXPECT_EQ(handler->runs.size(), 1u);
    EXPECT_EQ(Shown().size(), shown);
    // With a slash the name behind it appears in the message, as X does. Without one the whole
    // target is reported, even though NewOutput is a registered action. A target without the
    // prefix is taken as an HTML file.
    const struct {
        const char* target;
        const char* message;
    } cases[] = {
        {"action:/X", "Unable to execute action: X. Maybe an uregistered action."},
        {"action:NewOutput", "Unable to execute action: action:NewOutput. Maybe an uregistered action."},
        {"missing.html", "Unable to load html file: missing.html\r\n\r\nError: Cannot open file missing.html"},
    };
    for (const auto& each : cases) {
        explorer->FollowInfoLink(each.target);
        EXPECT_EQ(Shown().back(), each.message) << each.target;
    }
    // Still the one run from the first link; none of the failing targets reached the handler.
    EXPECT_EQ(handler->runs.size(), 1u);
    // A web page that cannot be opened says why.
    SetDocumentOpener("vessaro-no-such-opener");
    // The opener named above does not exist, so the launch fails and the message is shown instead
    // of a browser.
    explorer->FollowInfoLink("https://example.org/help");
    SetDocumentOpener("xdg-open");
    // Searching backwards from position 0 can match only at the start, so this checks the
    // message's beginning and leaves the detail of the failure open.
    EXPECT_EQ(Shown().back().rfind("ShellExecute: https://example.org/help Params:  failed.", 0), 0u) << Shown().back();
}

TEST_F(ExplorerOverSample, GoingToOutputsBindsTheOutputsEditorsHandlersAtOnce) {
    std::vector<std::string> editorLog;
    // Given a log of its own, so its entries do not mix with those of the fixture's editors.
    const IntfPtr<TFakeEditorAddIn> outputsEditor = MakeInterface<TFakeEditorAddIn>("outputs", editorLog);
    int newOutputs = 0;
    outputsEditor->handlers.push_back({kNewOutputID, [&](IqsAction*, IqsActionArgs*) { ++newOutputs; }});
    // The editor hangs on the node's class and not on the node, so it has to be set before the
    // explorer goes there.
    TheInfoNodeSystem()->GetNodeClasses()->Find("outputs")->GetRuntimeInfo()->SetNodeEditorAddIn(outputsEditor);
    explorer->GotoProjectNode("Outputs");
    // Nothing happens between going to the node and this call, so the true result and the count of
    // one show that the handlers were bound while the node was being selected.
    EXPECT_TRUE(app->GetActionSystem()->ExecuteByName("NewOutput", 0, nullptr, nullptr));
    EXPECT_EQ(newOutputs, 1);
    EXPECT_EQ(view.page, ExplorerPage::Properties);
    EXPECT_EQ(view.log.back(), "project group");
    EXPECT_EQ(explorer->GetSelectedProjectInfoNode().get(), explorer->GetCurrentNode());
    // An unknown ID raises with the ID in the text; it is not passed over silently.
    EXPECT_EQ(MessageOf([&] { explorer->GotoProjectNode("NoSuchNode"); }),
              "Likely internal error. Unable to find Project Node with ID=NoSuchNode");
    outputsEditor->last = nullptr;
}

TEST_F(ExplorerOverSample, TheDebugActionGoesToTheNodeTheInputBoxNames) {
    // Looked up by its captions, so the test does not depend on the number the action gets. The
    // value -1 stands for not found and is ruled out before the action runs.
    int sequenceNumber = -1;
    for (const SimpleActionGroup& group : SimpleActionGroups())
        for (const SimpleActionItem& item : group.items)
            if (group.caption == "Debug" && item.caption == "Go to Project Node...") sequenceNumber = item.sequenceNumber;
    ASSERT_NE(sequenceNumber, -1);
    RunSimpleAction(sequenceNumber);  // the headless host accepts "Outputs"
    ASSERT_TRUE(explorer->GetCurrentNode());
    EXPECT_EQ(explorer->GetCurrentNode()->GetClass()->GetID(), "outputs");
    EXPECT_EQ(MessageOf([] { RunSimpleAction(-7); }), "Unable to find action component");
}

TEST_F(ExplorerOverSample, TheProvidersRulesGiveEachNodeItsProperties) {
    const IntfPtr<IQ4ROutput> chm = project->GetOutputs()->GetItem(1);
    IqsWriteableInfoNode* root = explorer->ProjectTree()->GetRootNode()->GetInfoNode().get();
    const IntfPtr<IqsWriteableInfoNode> output = root->FindChildByContext(chm.get(), 0);
    ASSERT_TRUE(output);
    // Compares pointers: the output's node hands out the engine settings' own property set, not a
    // copy, so edits there reach the settings.
    EXPECT_EQ(PropertiesOf(output.get()).get(), chm->GetEngineSettings()->GetProperties().get());
    // About expects an empty set, which differs from a node without support: that one raises, as
    // the unit does further down.
    const struct {
        IntfPtr<IqsGenericTree> tree;
        const char* classID;
        std::vector<std::string> names;
    } cases[] = {
        {explorer->GlobalTree(), "HelpCompilers",
         {"WinHelpCompilerFilename", "MSHTMLHelpCompilerFilename", "PascalMapFileEntryPrefix", "PascalMapFilePrefix"}},
        {explorer->GlobalTree(), "About", {}},
        {explorer->ProjectTree(), "Project", {"Name", "Title"}},
        {explorer->ProjectTree(), "Delphi", {"CompilerVersion", "PropagatePropertyDocumentation"}},
    };
    for (const auto& each : cases) {
        const IntfPtr<IqsGenericTreeNode> node = NodeOf(each.tree, each.classID);
        ASSERT_TRUE(node) << each.classID;
        EXPECT_EQ(Names(PropertiesOf(InfoOf(node))), each.names) << each.classID;
    }
    // A node of a class with a property definition gets a set of its own, made once.
    const IntfPtr<IqsGenericTreeNode> unit = NodeOf(explorer->ProjectTree(), "DelphiSourceFile");
    // The unit's class has no definition yet, so this is the state before the change below.
    EXPECT_EQ(MessageOf([&] { PropertiesOf(InfoOf(unit)); }), "Properties not supported on node: ");
    const IntfPtr<TqsPropertyClasses> definition = MakeInterface<TqsPropertyClasses>();
    definition->Add()->SetName("Remark");
    InfoOf(unit)->GetClass()->SetPropertyDefinition(IntfPtr<IInterface>(static_cast<IQ4XPropertyClasses*>(definition.get())));
    const IntfPtr<IQ4XTypedProperties> own = PropertiesOf(InfoOf(unit));
    EXPECT_EQ(Names(own), std::vector<std::string>{"Remark"});
    // The same pointer again: the set made by the first request is kept, so values put into it are
    // not lost.
    EXPECT_EQ(PropertiesOf(InfoOf(unit)).get(), own.get());
    // The definition sits on the class, which the nodes of that class share, so it is taken off
    // again at the end.
    InfoOf(unit)->GetClass()->SetPropertyDefinition(nullptr);
}

}  // namespace
