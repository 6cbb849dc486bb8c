/*
 * Exercises the building, rebuilding, searching and clearing of a tree whose shape comes from node
 * classes. Each test defines classes below the schema's root, gives the dynamic ones a list
 * handler that supplies contexts, calls Build and compares a text listing of the control or looks
 * at the info nodes. Cardinality 1 gives one static node and -1 as many as the handler adds. The
 * info node system is a global that the fixture replaces before a test and drops afterwards, once
 * the tree has been cleared and detached.
 */
#include "mainwindow/explorer/info_node_tree_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/actions/info_node_schemas.h"
#include "framework/actions/info_node_system.h"
#include "mainwindow/explorer/memory_generic_tree.h"
#include "mainwindow/explorer/tree_listing.h"

using namespace vessaro;

namespace {

// Holds no data: the tests use its identity to tell nodes apart and its reference count to see who
// still holds it.
class TCountedContext final : public TInterfacedObject {};

// Adds one node per context (the contexts the function gives at that
// moment); names a node "item <n>" by the position of its context.
class TListHandler final : public TInterfacedObject,
                           public virtual IqsInfoNodes_DynamicCardinalityHandler,
                           public virtual IqsInfoNodes_DynamicNodeTextProvider {
public:
    explicit TListHandler(std::function<std::vector<IntfPtr<IInterface>>()> items) : items_(std::move(items)) {}
    void BuildDynamicNodes(IqsWriteableInfoNode* parent, IqsWriteableInfoNodeClass* nodeClass,
                           IqsInfoNodeAdder* adder) override {
        // The function is asked anew at each build, and its answer is kept because GetNodeText
        // numbers the nodes by it.
        shown_ = items_();
        for (const IntfPtr<IInterface>& item : shown_) adder->AddNode(parent, nodeClass, nullptr, item);
    }
    std::string GetNodeText(IqsWriteableInfoNode* node) override {
        // Compares by identity and counts from 1, so the context at index 0 is "item 1"; a context
        // absent from the latest list gives "?".
        for (size_t i = 0; i < shown_.size(); ++i)
            if (shown_[i] == node->GetContext()) return "item " + std::to_string(i + 1);
        return "?";
    }

private:
    std::function<std::vector<IntfPtr<IInterface>>()> items_;
    std::vector<IntfPtr<IInterface>> shown_;
};

class TreeBuilder : public ::testing::Test {
protected:
    void SetUp() override {
        // The system of an earlier test goes first. The constructor puts the new one into the
        // global, which is why the result of new is not kept and the pointer is read back on the
        // next line.
        TheInfoNodeSystem() = nullptr;
        new TqsInfoNodeSystem(IntfPtr<IqsInfoNodeTreeBuilder>(new TqsInfoNodeTreeBuilder));
        system = TheInfoNodeSystem();
        schema = system->GetTreeSchemas()->AddNew("T");
    }
    void TearDown() override {
        // An unattached tree is left alone, which covers both a test that never built and one that
        // detached the tree itself.
        if (attached) {
            tree->Clear();
            tree->Detach();
        }
        // The fixture's references go before the global one, so that nothing here keeps the system
        // alive into the next test.
        schema = nullptr;
        system = nullptr;
        TheInfoNodeSystem() = nullptr;
    }

    // A class below the parent (the root when nil).
    IntfPtr<IqsWriteableInfoNodeClass> AddClass(IqsWriteableInfoNodeClass* parent, const std::string& id, int cardinality,
                                                const std::string& text = "") {
        // The root class belongs to the schema, which outlives this raw pointer's use.
        IqsWriteableInfoNodeClass* owner = parent ? parent : schema->GetRootClass().get();
        IntfPtr<IqsWriteableInfoNodeClass> nodeClass = system->GetNodeClasses()->AddNew(id);
        owner->GetChildClasses()->Add(nodeClass);
        nodeClass->SetCardinality(cardinality);
        nodeClass->SetText(text);
        return nodeClass;
    }
    // One object plays both parts, so the text provider numbers nodes by the very list from which
    // the node builder made them.
    static void Handle(IqsWriteableInfoNodeClass& nodeClass, IntfPtr<TListHandler> handler) {
        nodeClass.GetRuntimeInfo()->SetDynamicCardinalityHandler(handler);
        nodeClass.GetRuntimeInfo()->SetDynamicNodeTextProvider(handler);
    }
    void Build(IntfPtr<IInterface> rootContext = nullptr) {
        // Attaching happens once; a further Build reuses the same control and schema and only sets
        // the root context again.
        if (!attached) tree->Attach(&control, schema);
        attached = true;
        // The context has to be on the root before the build, because static nodes take over the
        // context of their parent.
        tree->GetRootNode()->GetInfoNode()->SetContext(std::move(rootContext));
        system->GetTreeBuilder()->BuildTree(tree.get());
    }
    std::string Listing() {
        std::ostringstream out;
        // Reads the control rather than the tree object, so the tests compare what would be
        // displayed.
        PrintMemoryTree(control, out);
        return out.str();
    }

    IntfPtr<IqsInfoNodeSystem> system;
    IntfPtr<IqsInfoNodeTreeSchema> schema;
    MemoryTreeControl control;
    // Declared after control and so destroyed before it, while the control it was attached to
    // still exists.
    IntfPtr<TqsGenericTree_Memory> tree{new TqsGenericTree_Memory};
    bool attached = false;
};

TEST_F(TreeBuilder, EachDynamicNodeGetsOneStaticChildWithItsContextAndTextsComeFromClassOrProvider) {
    const IntfPtr<IInterface> a(new TCountedContext), b(new TCountedContext);
    const IntfPtr<IqsWriteableInfoNodeClass> dir = AddClass(nullptr, "dir", -1);
    Handle(*dir, IntfPtr<TListHandler>(new TListHandler([&] { return std::vector<IntfPtr<IInterface>>{a, b}; })));
    AddClass(dir.get(), "info", 1, "Info");
    // This class has a text of its own, and its provider could say "item 1"; the listing shows
    // "File", so the class text wins and the provider is asked where it is empty, as for "dir".
    const IntfPtr<IqsWriteableInfoNodeClass> file = AddClass(nullptr, "file", -1, "File");
    Handle(*file, IntfPtr<TListHandler>(new TListHandler([&] { return std::vector<IntfPtr<IInterface>>{a, b}; })));
    // A dynamic class without handler and one whose handler adds nothing.
    AddClass(nullptr, "lost", -1);
    Handle(*AddClass(nullptr, "none", -1), IntfPtr<TListHandler>(new TListHandler([] {
               return std::vector<IntfPtr<IInterface>>{};
           })));
    Build();
    // "lost" and "none" leave no line: a missing handler and an empty list both mean no nodes, not
    // an error.
    EXPECT_EQ(Listing(),
              "item 1 [dir] -1\n  Info [info] -1\nitem 2 [dir] -1\n  Info [info] -1\nFile [file] -1\nFile [file] -1\n");
    const IntfPtr<IqsGenericTreeNode> second = tree->GetRootNode()->GetChild(1);
    EXPECT_EQ(second->GetInfoNode()->GetContext(), b);
    // The static child "info" has no context source of its own and takes b from the dynamic node
    // above it.
    EXPECT_EQ(second->GetChild(0)->GetInfoNode()->GetContext(), b);
}

TEST_F(TreeBuilder, ARebuildKeepsTheExpandedStateAndShowsTheNewChildren) {
    // The handlers below capture this vector by reference, so a context appended later appears at
    // the next rebuild without touching the classes.
    std::vector<IntfPtr<IInterface>> items{IntfPtr<IInterface>(new TCountedContext)};
    const IntfPtr<IqsWriteableInfoNodeClass> open = AddClass(nullptr, "open", 1, "Open");
    const IntfPtr<IqsWriteableInfoNodeClass> shut = AddClass(nullptr, "shut", 1, "Shut");
    for (const IntfPtr<IqsWriteableInfoNodeClass>& parent : {open, shut})
        Handle(*AddClass(parent.get(), parent->GetID() + "item", -1),
               IntfPtr<TListHandler>(new TListHandler([&] { return items; })));
    Build();
    // The info nodes are held across the rebuild, while the tree node is asked for again each
    // time, so the checks read the state of the current one.
    const IntfPtr<IqsWriteableInfoNode> openNode = tree->GetRootNode()->GetChild(0)->GetInfoNode();
    const IntfPtr<IqsWriteableInfoNode> shutNode = tree->GetRootNode()->GetChild(1)->GetInfoNode();
    // Only "open" is expanded; "shut" shows that a rebuild does not expand what was closed.
    openNode->GetTreeNode()->SetExpanded(true);
    items.emplace_back(new TCountedContext);
    openNode->Rebuild();
    shutNode->Rebuild();
    EXPECT_TRUE(openNode->GetTreeNode()->GetExpanded());
    EXPECT_FALSE(shutNode->GetTreeNode()->GetExpanded());
    EXPECT_EQ(Listing(), "Open [open] -1\n  item 1 [openitem] -1\n  item 2 [openitem] -1\n"
                         "Shut [shut] -1\n  item 1 [shutitem] -1\n  item 2 [shutitem] -1\n");
    // Zero means that each begin of an update on the control was matched by its end.
    EXPECT_EQ(control.updateCount, 0);
}

TEST_F(TreeBuilder, CardinalityZeroIsABugOfTheDefinitionAndTheUpdateStillEnds) {
    AddClass(nullptr, "first", 1, "First");
    AddClass(nullptr, "Zero", 0, "Zero");
    // The bad class comes second on purpose, so that the exception strikes halfway through a
    // build.
    try {
        Build();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Bug in definition of nodeclass: Zero");
    }
    // What was built before the exception stays in the tree; nothing is rolled back.
    EXPECT_EQ(Listing(), "First [first] -1\n");
    // The update must end on the way out of the exception too, or the control would stay locked in
    // its update state.
    EXPECT_EQ(control.updateCount, 0);
}

TEST_F(TreeBuilder, SearchesByContextLookAtTheChildrenFirstAndStopAtTheDepth) {
    // near hangs directly below the root, deep one level further down inside "group".
    const IntfPtr<IInterface> deep(new TCountedContext), near(new TCountedContext);
    const IntfPtr<IqsWriteableInfoNodeClass> group = AddClass(nullptr, "group", 1, "Group");
    const IntfPtr<IqsWriteableInfoNodeClass> item = AddClass(group.get(), "item", -1);
    Handle(*item, IntfPtr<TListHandler>(new TListHandler([&] { return std::vector<IntfPtr<IInterface>>{deep}; })));
    const IntfPtr<IqsWriteableInfoNodeClass> other = AddClass(nullptr, "other", -1);
    Handle(*other, IntfPtr<TListHandler>(new TListHandler([&] { return std::vector<IntfPtr<IInterface>>{near}; })));
    Build();
    const IntfPtr<IqsWriteableInfoNode> root = tree->GetRootNode()->GetInfoNode();
    // Depth 1 covers the root's direct children, so deep at level 2 is missed; 0 does not stop
    // there and 2 just reaches it.
    EXPECT_FALSE(root->FindChildByContext(deep.get(), 1));
    const IntfPtr<IqsWriteableInfoNode> found = root->FindChildByContext(deep.get(), 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetClass(), item);
    EXPECT_EQ(root->FindChildByContext(deep.get(), 2), found);
    EXPECT_EQ(root->FindChildByContext(near.get(), 1)->GetClass(), other);
    // The cast pointer serves as an address that no node carries as its data object, so the search
    // must come back empty.
    EXPECT_FALSE(root->FindChildByDataObject(reinterpret_cast<TObject*>(&control), 0));
}

TEST_F(TreeBuilder, ClearingReleasesTheInfoNodesAndIsClearingHoldsDuringItsDeletions) {
    TCountedContext* raw = new TCountedContext;
    const IntfPtr<IInterface> context(raw);
    // The baseline is measured instead of assumed, and the checks below count only what the tree
    // adds to it.
    const int before = raw->RefCount();
    AddClass(nullptr, "a", 1, "A");
    AddClass(nullptr, "b", 1, "B");
    Build(context);
    // One extra reference is the root info node's; more than that shows that the static children
    // hold the context as well.
    EXPECT_GT(raw->RefCount(), before + 1);
    std::vector<bool> clearing;
    control.onDeletion = [&] { clearing.push_back(tree->IsClearing()); };
    EXPECT_FALSE(tree->IsClearing());
    tree->Clear();
    EXPECT_FALSE(tree->IsClearing());
    // Two nodes are removed but a single notification is expected, and IsClearing must be true
    // while it runs.
    EXPECT_EQ(clearing, std::vector<bool>{true});
    // The root info node still holds the project.
    EXPECT_EQ(raw->RefCount(), before + 1);
    // Detaching lets go of the root info node, and with it the last reference the tree had to the
    // context.
    tree->Detach();
    // Tells TearDown that there is nothing left to clear or detach.
    attached = false;
    EXPECT_EQ(raw->RefCount(), before);
}

TEST_F(TreeBuilder, FindByNodeClassGivesTheFirstShownAndNothingSelectedGivesNil) {
    const IntfPtr<IqsWriteableInfoNodeClass> twice = AddClass(nullptr, "twice", -1, "Twice");
    Handle(*twice, IntfPtr<TListHandler>(new TListHandler([] {
               return std::vector<IntfPtr<IInterface>>{IntfPtr<IInterface>(new TCountedContext),
                                                       IntfPtr<IInterface>(new TCountedContext)};
           })));
    Build();
    EXPECT_FALSE(tree->GetSelectedNode());
    // Selecting nothing is allowed and leaves the tree without a selection.
    tree->SelectNode(nullptr);
    EXPECT_FALSE(tree->GetSelectedNode());
    const IntfPtr<IqsGenericTreeNode> found = tree->GetRootNode()->FindByNodeClass(twice.get());
    ASSERT_TRUE(found);
    // Two nodes share the class; the one shown first is the answer.
    EXPECT_EQ(found, tree->GetRootNode()->GetChild(0));
    tree->SelectNode(found.get());
    EXPECT_EQ(tree->GetSelectedNode(), found);
}

}  // namespace
