// The explorer's generic trees on a real tree widget and group bar, driven
// offscreen: the expand sign of a source directory, selection, the items
// releasing their info nodes, clearing, and the mini-tool groups.

#include <QAbstractItemModel>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QToolBox>
#include <QTreeWidget>

#include "framework/actions/info_node_schemas.h"
#include "framework/actions/info_node_system.h"
#include "gtest/gtest.h"
#include "mainwindow/explorer/generic_tree_node_base.h"
#include "mainwindow/explorer/info_node_tree_builder.h"
#include "mainwindow/nodeeditors/info_node_handler_registration.h"
#include "mainwindow/qt/generic_tree_widget.h"
#include "mainwindow/qt/group_bar_tree.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"

namespace vessaro {
namespace {

// Builds generic trees from info node schemas and checks them through real Qt widgets, with mouse
// clicks and item deletion standing in for the user. The fixture installs a fresh global info node
// system and defines a small class tree: one static item, source directories below it, files below
// those. A test calls Build with a context object, which attaches the tree to the widget, hands
// the context to the root node and lets the tree builder create the items. TearDown clears and
// detaches the tree before the global system is dropped. The group bar test stands outside the
// fixture and does the same steps itself.
class ExplorerTrees : public ::testing::Test {
protected:
    void SetUp() override {
        TheInfoNodeSystem() = nullptr;
        // The new object is not kept here; the next line reads it back from the global, so
        // construction has to install it there. Clearing the global first makes sure the test does
        // not pick up an earlier system.
        new TqsInfoNodeSystem(IntfPtr<IqsInfoNodeTreeBuilder>(new TqsInfoNodeTreeBuilder));
        system = TheInfoNodeSystem();
        schema = system->GetTreeSchemas()->AddNew("ProjectContents");
        // Cardinality 1 gives one item with the class's own text, present even with a null
        // context. The two classes below use -1 and get one item per object found, so a directory
        // with two files has two children.
        const IntfPtr<IqsWriteableInfoNodeClass> dirs = Add(schema->GetRootClass().get(), "DelphiSourceDirectories", 1);
        dirs->SetText("Source directories");
        Add(Add(dirs.get(), "DelphiSourceDirectory", -1).get(), "DelphiSourceFile", -1);
        RegisterQ4RInfoNodeHandlers(*system);
        widget.resize(300, 300);
        widget.setHeaderHidden(true);
    }
    void TearDown() override {
        // The control is set once Build has attached the tree, so a test that never builds skips
        // this. Detaching here happens while the widget member is still alive.
        if (tree->GetControl()) {
            tree->Clear();
            tree->Detach();
        }
        system = nullptr;
        TheInfoNodeSystem() = nullptr;
    }
    // Registers a class under the id and links it below the parent. It returns the class so that
    // calls can be nested, parent first.
    IntfPtr<IqsWriteableInfoNodeClass> Add(IqsWriteableInfoNodeClass* parent, const std::string& id, int cardinality) {
        IntfPtr<IqsWriteableInfoNodeClass> nodeClass = system->GetNodeClasses()->AddNew(id);
        parent->GetChildClasses()->Add(nodeClass);
        nodeClass->SetCardinality(cardinality);
        return nodeClass;
    }
    // The order matters: the root node is used right after Attach, and it needs its context before
    // BuildTree because the nodes below take theirs from it. Showing the widget and running events
    // gives the items the geometry that the clicks rely on.
    void Build(IntfPtr<IInterface> context) {
        tree->Attach(&widget, schema);
        tree->GetRootNode()->GetInfoNode()->SetContext(std::move(context));
        system->GetTreeBuilder()->BuildTree(tree.get());
        widget.show();
        QApplication::processEvents();
    }

    IntfPtr<IqsInfoNodeSystem> system;
    IntfPtr<IqsInfoNodeTreeSchema> schema;
    QTreeWidget widget;
    // Declared after the widget, so this pointer is released before the widget is destroyed.
    IntfPtr<TqsGenericTree_TreeWidget> tree{new TqsGenericTree_TreeWidget};
};

TEST_F(ExplorerTrees, AClickOnTheExpandSignOfASourceDirectoryShowsItsUnits) {
    const IntfPtr<TVessaroProject> project(new TVessaroProject);
    auto& directories = dynamic_cast<TQ4RSourceDirectories&>(*project->GetDelphi()->GetSourceDirectories());
    const IntfPtr<TQ4RSourceDirectory> directory = directories.AddNew();
    directory->SetName("Source");
    directory->AddFile("SmplBase.pas");
    directory->AddFile("SmplShapes.pas");
    Build(IntfPtr<IInterface>(project.get()));
    QTreeWidgetItem* sources = widget.topLevelItem(0);
    ASSERT_TRUE(sources);
    sources->setExpanded(true);
    QApplication::processEvents();
    QTreeWidgetItem* source = sources->child(0);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->text(0), "Source");
    EXPECT_FALSE(source->isExpanded());
    // An item below a collapsed parent has an empty rectangle, so this shows the units are off
    // screen before the click.
    EXPECT_TRUE(widget.visualItemRect(source->child(0)).isEmpty());

    const QRect rect = widget.visualItemRect(source);
    // An item's rectangle starts after its indentation, and the expand sign sits in the last
    // indentation step before it. With an indentation of 20 and a left edge at 40, the click lands
    // at x 30, in the middle of that step.
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, QPoint(rect.left() - widget.indentation() / 2, rect.center().y()));
    EXPECT_TRUE(source->isExpanded());
    ASSERT_EQ(source->childCount(), 2);
    // The item text drops the extension: SmplBase.pas is shown as SmplBase.
    EXPECT_EQ(source->child(0)->text(0), "SmplBase");
    EXPECT_EQ(source->child(1)->text(0), "SmplShapes");
    EXPECT_FALSE(widget.visualItemRect(source->child(1)).isEmpty());
}

TEST_F(ExplorerTrees, NothingSelectedGivesNilAndAClickedItemGivesItsNode) {
    Build(nullptr);
    EXPECT_FALSE(tree->GetSelectedNode());
    QTreeWidgetItem* sources = widget.topLevelItem(0);
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, widget.visualItemRect(sources).center());
    const IntfPtr<IqsGenericTreeNode> selected = tree->GetSelectedNode();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->GetNodeClass()->GetID(), "DelphiSourceDirectories");
    EXPECT_EQ(selected->GetText(), "Source directories");
}

TEST_F(ExplorerTrees, DestroyingAnItemReleasesItsInfoNode) {
    // The project is the counted context the nodes take from the root.
    TVessaroProject* thing = new TVessaroProject;
    const IntfPtr<IInterface> context(thing);
    Build(context);
    // The local pointer counts as one reference, and the root node and the static node hold one
    // each, hence more than 2.
    const int withTree = thing->RefCount();
    const IntfPtr<IqsWriteableInfoNode> rootNode = tree->GetRootNode()->GetInfoNode();
    ASSERT_EQ(widget.topLevelItemCount(), 1);
    EXPECT_GT(withTree, 2);
    // Deletes the Qt item directly, without the tree's Clear, so the reference has to be released
    // by the item's own destruction.
    delete widget.topLevelItem(0);
    // The static node held the context; the root node still does.
    EXPECT_EQ(thing->RefCount(), withTree - 1);
    EXPECT_EQ(rootNode->GetContext(), context);
}

TEST_F(ExplorerTrees, IsClearingHoldsDuringTheChangeEventsOfClear) {
    Build(nullptr);
    std::vector<bool> seen;
    // The connections end with the test.
    QObject listener;
    // The lambda writes to locals, and TearDown calls Clear again after they are gone. Tying the
    // connections to the listener keeps it from running then.
    const auto note = [&] { seen.push_back(tree->IsClearing()); };
    QObject::connect(widget.model(), &QAbstractItemModel::rowsAboutToBeRemoved, &listener, note);
    QObject::connect(widget.model(), &QAbstractItemModel::modelAboutToBeReset, &listener, note);
    QObject::connect(widget.model(), &QAbstractItemModel::modelReset, &listener, note);
    EXPECT_FALSE(tree->IsClearing());
    tree->Clear();
    EXPECT_FALSE(tree->IsClearing());
    // Without this check the loop below would pass with no event seen at all. Listening for both
    // row removal and model reset covers either way of emptying the widget.
    ASSERT_FALSE(seen.empty());
    for (bool clearing : seen) EXPECT_TRUE(clearing);
    EXPECT_EQ(widget.topLevelItemCount(), 0);
}

TEST(GroupBar, ThreeMiniToolSchemasGiveThreeGroupsInOrderWithTheirItems) {
    TheInfoNodeSystem() = nullptr;
    new TqsInfoNodeSystem(IntfPtr<IqsInfoNodeTreeBuilder>(new TqsInfoNodeTreeBuilder));
    const IntfPtr<IqsInfoNodeTreeSchemas> schemas(new TqsInfoNodeTreeSchemas);
    for (const char* name : {"Tools", "Generators", "Viewers"}) {
        const IntfPtr<IqsInfoNodeTreeSchema> schema = schemas->AddNew(name);
        schema->SetCaption(std::string(name) + " group");
        const IntfPtr<IqsWriteableInfoNodeClass> tool = TheInfoNodeSystem()->GetNodeClasses()->AddNew(name + std::string("1"));
        tool->SetText(std::string("First of ") + name);
        tool->SetCardinality(1);
        schema->GetRootClass()->GetChildClasses()->Add(tool);
    }
    QToolBox bar;
    const IntfPtr<IqsGenericTrees> trees(new TqsGenericTrees);
    int calls = 0;
    FillGroupBarWithMiniTools(schemas.get(), trees.get(), &bar, [&](QListWidget&) { ++calls; });
    ASSERT_EQ(bar.count(), 3);
    EXPECT_EQ(bar.itemText(0), "Tools group");
    EXPECT_EQ(bar.itemText(1), "Generators group");
    EXPECT_EQ(bar.itemText(2), "Viewers group");
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(trees->GetCount(), 3);
    // Filling the bar creates one tree per schema in the same order; the items themselves come
    // from building each tree.
    for (int i = 0; i < 3; ++i) TheInfoNodeSystem()->GetTreeBuilder()->BuildTree(trees->GetItem(i).get());
    auto* viewers = qobject_cast<QListWidget*>(bar.widget(2));
    ASSERT_TRUE(viewers);
    ASSERT_EQ(viewers->count(), 1);
    EXPECT_EQ(viewers->item(0)->text(), "First of Viewers");
    // The root node takes its text from the schema's caption, as the group's title does.
    EXPECT_EQ(trees->GetItem(2)->GetRootNode()->GetText(), "Viewers group");
    EXPECT_FALSE(trees->GetItem(2)->GetSelectedNode());
    // An empty list adds nothing.
    const IntfPtr<IqsInfoNodeTreeSchemas> none(new TqsInfoNodeTreeSchemas);
    FillGroupBarWithMiniTools(none.get(), trees.get(), &bar);
    EXPECT_EQ(bar.count(), 3);
    // Trees are cleared and detached while their list widgets and the info node system still
    // exist.
    for (int i = 0; i < trees->GetCount(); ++i) {
        trees->GetItem(i)->Clear();
        trees->GetItem(i)->Detach();
    }
    TheInfoNodeSystem() = nullptr;
}

}  // namespace
}  // namespace vessaro
