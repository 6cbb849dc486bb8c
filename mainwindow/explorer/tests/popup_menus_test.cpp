/*
 * Checks the popup menu filled from the popup bar of the selected node's class, and what a click
 * on its items runs. The fixture registers one action with a recording handler, places it in the
 * bar of class "File", and hangs three nodes in a memory tree that is listed in trees. A test
 * selects a node, has the menu prepared for the control it opened on, then compares captions or
 * clicks an item and looks at the context that reached the handler. The click handler outlives a
 * single test and remembers a node, so teardown makes it forget before the tree is cleared.
 */
#include "mainwindow/explorer/popup_menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/actions/action_bars_model.h"
#include "framework/actions/actions_handlers.h"
#include "framework/actions/info_nodes.h"
#include "mainwindow/explorer/simple_action_groups.h"
#include "mainwindow/explorer/tests/explorer_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Records the context of every run.
class TRecordingHandler final : public TqsBaseActionHandler {
public:
    // A run whose arguments are not of the extended kind is still recorded, as nullptr, so the
    // length of runs is the number of executions.
    void Execute(IqsAction*, IqsActionArgs* args) override {
        auto* withContext = dynamic_cast<IqsActionArgsEx*>(args);
        runs.push_back(withContext ? withContext->GetContext().get() : nullptr);
    }
    // Raw pointers are enough, because they are only compared by address and the fixture's own
    // references keep the contexts alive.
    std::vector<IInterface*> runs;
};

class TContext final : public TInterfacedObject {};

// One tree in memory with two nodes of class "File" (a popup bar of
// separator, action, separator) and one of class "Plain" (no popup bar).
class PopupMenus : public ExplorerFixture {
protected:
    void SetUp() override {
        ExplorerFixture::SetUp();
        action = app->GetActionSystem()->Add("{3C1D2E4F-0000-4000-8000-00000000C0DE}");
        action->SetLongCaption("Open the file");
        action->SetDefaultHandler(handler);
        const IntfPtr<IqsActionbar> bar = MakeInterface<TqsActionbar>();
        bar->AddSeparator();
        bar->AddActionItem()->SetAction(action);
        bar->AddActionItem();  // names no action: passed over
        bar->AddSeparator();
        fileClass = system->GetNodeClasses()->AddNew("File");
        fileClass->GetRuntimeInfo()->SetPopupMenu(bar);
        plainClass = system->GetNodeClasses()->AddNew("Plain");
        // The tree is attached with a schema before the nodes below are added under its root.
        tree->Attach(&control, system->GetTreeSchemas()->AddNew("T"));
        trees->Add(tree);
        first = AddNode(fileClass, first_);
        AddNode(fileClass, second_);
        plain = AddNode(plainClass, nullptr);
    }
    void TearDown() override {
        // The handler may still hold a node from the last menu, so it lets go before the tree is
        // emptied and detached.
        PopupMenuOnClickHandler().Forget();
        first = plain = nullptr;
        tree->Clear();
        tree->Detach();
        ExplorerFixture::TearDown();
    }
    // Nodes are appended in call order, so the root's children are first (0), the second "File"
    // node (1) and plain (2); the click test picks its other node by index 1.
    IntfPtr<IqsGenericTreeNode> AddNode(const IntfPtr<IqsWriteableInfoNodeClass>& nodeClass,
                                        const IntfPtr<TContext>& context) {
        const IntfPtr<IqsWriteableInfoNode> node(new TqsInfoNode(nodeClass));
        node->SetContext(context);
        return tree->GetRootNode()->AddChild(node.get());
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const PopupMenuItem& item : menu.items) captions.push_back(item.caption);
        return captions;
    }
    // popupComponent tells the preparation on which control the menu opened, and so which of the
    // trees to ask for its selected node; both must be set before the call.
    void Open(IqsGenericTreeNode* node) {
        tree->SelectNode(node);
        menu.popupComponent = &control;
        PreparePopupMenuForTrees(menu, trees.get());
    }

    IntfPtr<IqsAction> action;
    IntfPtr<TRecordingHandler> handler = MakeInterface<TRecordingHandler>();
    IntfPtr<IqsWriteableInfoNodeClass> fileClass, plainClass;
    MemoryTreeControl control;
    IntfPtr<TqsGenericTree_Memory> tree = MakeInterface<TqsGenericTree_Memory>();
    IntfPtr<IqsGenericTrees> trees = MakeInterface<TqsGenericTrees>();
    IntfPtr<TContext> first_ = MakeInterface<TContext>(), second_ = MakeInterface<TContext>();
    IntfPtr<IqsGenericTreeNode> first, plain;
    PopupMenuModel menu;
};

TEST_F(PopupMenus, SeparatorActionSeparatorGiveDashTheLongCaptionAndDash) {
    Open(first.get());
    // The bar has four entries, but the one without an action leaves no caption, so three remain.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"-", "Open the file", "-"}));
    EXPECT_EQ(menu.items[1].imageIndex, -1);
}

TEST_F(PopupMenus, AClassWithoutPopupBarGivesAnEmptyMenu) {
    // A filled menu comes first, so the empty result below proves that the old items were removed.
    Open(first.get());
    Open(plain.get());
    EXPECT_TRUE(menu.items.empty());
    // A menu opened by another control is empty too, and forgets the node.
    Open(first.get());
    menu.popupComponent = nullptr;
    PreparePopupMenuForTrees(menu, trees.get());
    EXPECT_TRUE(menu.items.empty());
    EXPECT_FALSE(PopupMenuOnClickHandler().Node());
}

TEST_F(PopupMenus, AClickAfterARebuildActsOnTheNodeRememberedWhenTheMenuOpened) {
    Open(first.get());
    // A copy, so the clicked item does not depend on what later happens to menu.items.
    const PopupMenuItem item = menu.items[1];
    // The tree is built again and another node selected meanwhile.
    tree->SelectNode(tree->GetRootNode()->GetChild(1).get());
    // The second node is selected by now, yet the run must carry first_, the context of the node
    // the menu was opened on.
    PopupMenuOnClickHandler().ItemClick(item);
    PopupMenuOnClickHandler().ItemClick(menu.items[0]);  // a separator runs nothing
    EXPECT_EQ(handler->runs, std::vector<IInterface*>{first_.get()});
}

TEST_F(PopupMenus, WithoutASimpleActionsCategoryThereAreNoGroups) {
    EXPECT_TRUE(SimpleActionGroups().empty());
    EXPECT_EQ(Shown(), std::vector<std::string>{});
}

}  // namespace
