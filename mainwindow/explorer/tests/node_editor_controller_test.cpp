/*
 * Drives the editor controller through changes of the current node and checks what reaches the
 * panel, header, toolbar builder and editors, all of them recording fakes. The fixture builds one
 * tree of nodes in memory, and its classes name the add-ins that make the editors. Both add-ins
 * write to one shared log, so a test can check the order of loads and saves across editors. Edits
 * are simulated by the fake editor reporting to its controller.
 */
#include "mainwindow/explorer/node_editor_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/actions/action_bars_model.h"
#include "framework/actions/info_nodes.h"
#include "mainwindow/explorer/tests/explorer_fixture.h"
#include "mainwindow/explorer/tests/node_editor_fakes.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Nodes of classes A (two nodes), B and C in one memory tree whose
// definition is captioned "Project Contents"; A and B share one add-in,
// C has its own.
class NodeEditorController : public ExplorerFixture {
protected:
    // The base set-up comes first because it creates the node system used from the next line on.
    // The controller comes last, when nodes, classes and tree are in place.
    void SetUp() override {
        ExplorerFixture::SetUp();
        schema = system->GetTreeSchemas()->AddNew("ProjectContents");
        schema->SetCaption("Project Contents");
        tree->Attach(&control, schema);
        classA = AddClass("A", "Alpha", "Head A", shared);
        classB = AddClass("B", "Beta", "", shared);
        // C has neither text nor header, which leaves its caption to the tree alone, and its own
        // add-in forces a change of editor.
        classC = AddClass("C", "", "", own);
        classA->GetRuntimeInfo()->SetToolbar(toolbarA);
        a1 = AddNode(classA, "a1");
        a2 = AddNode(classA, "a2");
        b = AddNode(classB, "b");
        c = AddNode(classC, "c");
        controller = MakeInterface<TQ4RInfoNodeEditorController>(&panel, &header, toolbar);
    }
    void TearDown() override {
        // The check is needed because a test may already have released the controller itself.
        if (controller) controller->ReleaseEditors();
        controller = nullptr;
        // The editors hold their nodes, which hold the classes holding the add-ins.
        shared->last = own->last = nullptr;
        a1 = a2 = b = c = nullptr;
        tree->Clear();
        tree->Detach();
        // The base tear-down drops the node system and the application, so whatever was built on
        // them goes before it.
        ExplorerFixture::TearDown();
    }
    IntfPtr<IqsWriteableInfoNodeClass> AddClass(const std::string& id, const std::string& text,
                                                const std::string& header, IntfPtr<TFakeEditorAddIn> addIn) {
        const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = system->GetNodeClasses()->AddNew(id);
        nodeClass->SetText(text);
        nodeClass->SetHeader(header);
        nodeClass->GetRuntimeInfo()->SetNodeEditorAddIn(addIn);
        return nodeClass;
    }
    IntfPtr<IqsWriteableInfoNode> AddNode(const IntfPtr<IqsWriteableInfoNodeClass>& nodeClass, const std::string& text) {
        const IntfPtr<IqsWriteableInfoNode> node(new TqsInfoNode(nodeClass));
        // The text is set on what AddChild returns, the tree's side of the node. The fake editors
        // read it back through GetTreeNode, which is how "a1" gets into a log entry such as
        // "shared1 load a1".
        tree->GetRootNode()->AddChild(node.get())->SetText(text);
        return node;
    }

    // Must stay declared before the add-ins, which take a reference to it in their initializers;
    // members are initialized in the order of declaration.
    std::vector<std::string> log;
    IntfPtr<TFakeEditorAddIn> shared = MakeInterface<TFakeEditorAddIn>("shared", log);
    IntfPtr<TFakeEditorAddIn> own = MakeInterface<TFakeEditorAddIn>("own", log);
    IntfPtr<IqsActionbar> toolbarA = MakeInterface<TqsActionbar>();
    MemoryTreeControl control;
    IntfPtr<TqsGenericTree_Memory> tree = MakeInterface<TqsGenericTree_Memory>();
    IntfPtr<IqsInfoNodeTreeSchema> schema;
    IntfPtr<IqsWriteableInfoNodeClass> classA, classB, classC;
    IntfPtr<IqsWriteableInfoNode> a1, a2, b, c;
    FakeEditorPanel panel;
    FakeEditorHeader header;
    IntfPtr<TFakeToolbarBuilder> toolbar = MakeInterface<TFakeToolbarBuilder>();
    IntfPtr<TQ4RInfoNodeEditorController> controller;
};

TEST_F(NodeEditorController, ANodeOfTheSameClassKeepsTheToolbarAndReloadsTheSameForm) {
    controller->SetCurrentNode(a1.get());
    controller->SetCurrentNode(a2.get());
    // Two nodes were set but the toolbar was built once, since both are of class A.
    EXPECT_EQ(toolbar->built, std::vector<IqsActionbar*>{toolbarA.get()});
    // Hiding, placing and showing happen once for the first form; the second node adds no entry.
    EXPECT_EQ(panel.log, (std::vector<std::string>{"hide", "place", "show"}));
    EXPECT_EQ(shared->made, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"shared1 load a1", "shared1 load a2"}));
    EXPECT_EQ(controller->CurrentEditor().get(), static_cast<IqsInfoNodeEditor*>(shared->last.get()));
    // Another class of the same add-in rebuilds the toolbar but keeps the form.
    controller->SetCurrentNode(b.get());
    // Class B was given no toolbar, so the builder is called with null, which replaces A's bar.
    EXPECT_EQ(toolbar->built, (std::vector<IqsActionbar*>{toolbarA.get(), nullptr}));
    EXPECT_EQ(shared->made, 1);
    EXPECT_EQ(log.back(), "shared1 load b");
}

// For A the header "Head A" wins over the text "Alpha". B has an empty header and falls back to
// "Beta". C has neither, and then the " - " separator is left out as well.
TEST_F(NodeEditorController, TheHeaderIsTheTreeCaptionAndTheClassHeaderOrText) {
    const struct {
        IqsWriteableInfoNode* node;
        const char* caption;
    } cases[] = {
        {a1.get(), "Project Contents - Head A"},
        {b.get(), "Project Contents - Beta"},
        {c.get(), "Project Contents"},
    };
    for (const auto& each : cases) {
        controller->SetCurrentNode(each.node);
        EXPECT_EQ(header.caption, each.caption);
    }
}

TEST_F(NodeEditorController, ASaveWithoutAReportedChangeReturnsFalseAndCallsNothing) {
    controller->SetCurrentNode(a1.get());
    EXPECT_FALSE(controller->SaveCurrentEditor());
    EXPECT_EQ(log, std::vector<std::string>{"shared1 load a1"});
    shared->last->Edit();
    EXPECT_TRUE(controller->SaveCurrentEditor());
    // The save before this one cleared the modified state, so without a new edit there is nothing
    // to save.
    EXPECT_FALSE(controller->SaveCurrentEditor());
    EXPECT_EQ(log.back(), "shared1 save a1");
}

TEST_F(NodeEditorController, NilAfterAnEditSavesItAndEmptiesEditorToolbarAndHeader) {
    controller->SetCurrentNode(a1.get());
    shared->last->Edit();
    controller->SetCurrentNode(nullptr);
    // The save is logged after the load and still with a1's text, so the editor is saved while it
    // holds its old node.
    EXPECT_EQ(log, (std::vector<std::string>{"shared1 load a1", "shared1 save a1"}));
    EXPECT_EQ(header.caption, "");
    EXPECT_EQ(toolbar->built.back(), nullptr);
    EXPECT_FALSE(controller->CurrentEditor());
    EXPECT_FALSE(controller->CurrentNode());
}

TEST_F(NodeEditorController, AnEditorThatIsNoLongerCurrentIsNotHeard) {
    controller->SetCurrentNode(a1.get());
    // This reference keeps the first editor at hand after the controller has moved on to C's.
    const IntfPtr<TFakeNodeEditor> stale = shared->last;
    controller->SetCurrentNode(c.get());
    // Edit calls through the editor's controller pointer without a check, so the switch to C must
    // not have cleared that pointer. The controller has to tell by the sender that the report is
    // not from its current editor.
    stale->Edit();
    EXPECT_FALSE(controller->Modified());
    EXPECT_FALSE(controller->SaveCurrentEditor());
    EXPECT_EQ(log, (std::vector<std::string>{"shared1 load a1", "own1 load c"}));
}

TEST_F(NodeEditorController, TheCurrentEditorsHandlersAreTheOnesTheActionSystemFinds) {
    const IntfPtr<IqsAction> action = app->GetActionSystem()->Add("{0B0E2C1D-1111-4222-8333-944455556666}");
    int runs = 0;
    // Must happen before the first node is set: the add-in copies its handlers into an editor when
    // it makes it, so later additions would not reach that editor.
    shared->handlers.push_back({action->GetID(), [&runs](IqsAction*, IqsActionArgs*) { ++runs; }});
    const IntfPtr<IqsActionHandlerMappingManager> mappings = app->GetActionSystem()->GetHandlerMappingManager();
    controller->SetCurrentNode(a1.get());
    // The lookup goes through the application's mapping manager, not the controller, and so shows
    // that the editor's handlers were registered there.
    const IntfPtr<IqsActionHandler> handler = mappings->FindHandler(action.get());
    ASSERT_TRUE(handler);
    handler->Execute(action.get(), nullptr);
    EXPECT_EQ(runs, 1);
    // An editor without handlers leaves none bound.
    controller->SetCurrentNode(c.get());
    EXPECT_FALSE(mappings->FindHandler(action.get()));
    // Going back to a node of class A binds the handlers again.
    controller->SetCurrentNode(a2.get());
    EXPECT_TRUE(mappings->FindHandler(action.get()));
    // The mapping goes with the controller.
    controller->ReleaseEditors();
    controller = nullptr;
    EXPECT_FALSE(mappings->FindHandler(action.get()));
}

}  // namespace
