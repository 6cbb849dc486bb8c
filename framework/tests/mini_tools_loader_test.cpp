/*
 * Loads packages with mini-tool files and checks what the loader makes of them: a component in the
 * registry and a node class in the mini-tools tree for each tool, plus a tool bar where the file
 * has one. The fixture gives each test an empty MiniToolTreeSchemas and a fresh application. The
 * first tool loaded creates a tree if there is none, and later tools are appended to it.
 */
#include "framework/actions/mini_tools_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/actions/action_bars.h"
#include "framework/actions/actions.h"
#include "framework/actions/mini_tool_info.h"
#include "framework/tests/loaders_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

using MiniToolsLoader = LoadersFixture;

// The result is a plain reference that keeps nothing alive, so the tree has to outlive its use.
IqsWriteableInfoNodeClass& NodeClass(IqsInfoNodeTreeSchema& tree, int index) {
    return *tree.GetRootClass()->GetChildClasses()->GetItem(index);
}

std::vector<std::string> ChildIDs(IqsInfoNodeTreeSchema& tree) {
    std::vector<std::string> ids;
    const IntfPtr<IqsInfoNodeClasses> children = tree.GetRootClass()->GetChildClasses();
    for (int i = 0; i < children->GetCount(); ++i) ids.push_back(children->GetItem(i)->GetID());
    return ids;
}

TEST_F(MiniToolsLoader, MiniToolsBecomeComponentsAndNodeClassesOfTheMiniToolsTree) {
    LoadPackage(MakePackage("Actions.Q4X", {"Main.Q4XActions"}));
    const IntfPtr<IQ4XComponentPackage> package = LoadPackage(MakePackage("Tools.Q4X", {"Editors.MiniTools"}));

    ASSERT_EQ(MiniToolTreeSchemas()->GetCount(), 1);
    const IntfPtr<IqsInfoNodeTreeSchema> tree = MiniToolTreeSchemas()->GetItem(0);
    EXPECT_EQ(tree->GetName(), "_TreeSchema_MiniTools");
    EXPECT_EQ(tree->GetCaption(), "MiniTools");
    EXPECT_EQ(ChildIDs(*tree), (std::vector<std::string>{"_MiniTool_Finder", "_MiniTool_Notes"}));

    // Each tool's name and the text expected on its node class, in the order of the child classes.
    const std::pair<const char*, const char*> tools[] = {{"Finder", "Find in files"}, {"Notes", "Notes"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(tools[i].first);
        const IntfPtr<IQ4XComponent> component = Registry().FindComponent("MiniTools", tools[i].first);
        ASSERT_TRUE(component);
        EXPECT_EQ(component->GetSource(), package);
        IqsWriteableInfoNodeClass& nodeClass = NodeClass(*tree, i);
        EXPECT_EQ(nodeClass.GetText(), tools[i].second);
        EXPECT_TRUE(nodeClass.GetDynamic());
        EXPECT_EQ(nodeClass.GetCardinality(), 1);
        // Component and node class point to each other: the class holds the component as its
        // associated object, and the component's info returns the class. Both checks compare
        // addresses, hence the casts to one common type.
        EXPECT_EQ(nodeClass.GetAssociatedObject().get(), static_cast<IInterface*>(component.get()));
        const IntfPtr<MiniToolInfo> info = Supports<MiniToolInfo>(component->GetInfo().get());
        ASSERT_TRUE(info);
        EXPECT_EQ(info->GetNodeClass().get(), static_cast<IqsWriteableInfoNodeClass*>(&nodeClass));
    }
    EXPECT_EQ(Registry().FindComponent("MiniTools", "Finder")->GetImage(), "Find");
    // Notes has no tool bar in its file, so its node class has none either.
    EXPECT_FALSE(NodeClass(*tree, 1).GetRuntimeInfo()->GetToolbar());
}

TEST_F(MiniToolsLoader, AToolBarChildBecomesTheNodeClassToolbarOfFrameworkActionsByName) {
    // The actions are loaded first, so their components are registered when the tool bar refers to
    // them by name.
    LoadPackage(MakePackage("Actions.Q4X", {"Main.Q4XActions"}));
    LoadPackage(MakePackage("Tools.Q4X", {"Editors.MiniTools"}));

    const IntfPtr<IqsActionbar> toolbar =
        NodeClass(*MiniToolTreeSchemas()->GetItem(0), 0).GetRuntimeInfo()->GetToolbar();
    ASSERT_TRUE(toolbar);
    ASSERT_EQ(app->GetActionbars()->GetCount(), 1);
    // The node class and the application's list share one tool bar object.
    EXPECT_EQ(app->GetActionbars()->GetItem(0), toolbar);
    ASSERT_EQ(toolbar->GetCount(), 4);
    // The null entry stands for an item that is not an action item. "Missing" names an action that
    // no package registers: its item is kept in the bar, with a null component and a null action.
    const char* const names[] = {"Build", nullptr, "Missing", "Clean"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const IntfPtr<IqsActionbarActionItem> item = Supports<IqsActionbarActionItem>(toolbar->GetItem(i).get());
        if (!names[i]) {
            EXPECT_FALSE(item);
            continue;
        }
        ASSERT_TRUE(item);
        const IntfPtr<IQ4XComponent> component = Registry().FindComponent("Actions", names[i]);
        EXPECT_EQ(item->GetComponent(), component);
        EXPECT_EQ(item->GetAction().get(),
                  component ? Supports<IQ4XActionInfo>(component->GetInfo().get()).get() : nullptr);
    }
}

TEST_F(MiniToolsLoader, LaterMiniToolsAlsoFromOtherPackagesJoinTheFirstTree) {
    // This tree exists before any tool is loaded, so the loader must use it and not add
    // "_TreeSchema_MiniTools".
    const IntfPtr<IqsInfoNodeTreeSchema> explorer = MiniToolTreeSchemas()->AddNew("Explorer");
    LoadPackage(MakePackage("Tools.Q4X", {"Editors.MiniTools"}));
    LoadPackage(MakePackage("More.Q4X", {"More.MiniTools"}));

    ASSERT_EQ(MiniToolTreeSchemas()->GetCount(), 1);
    // Clock comes from the second package and lands at index 2, after the two tools loaded before
    // it.
    EXPECT_EQ(ChildIDs(*explorer),
              (std::vector<std::string>{"_MiniTool_Finder", "_MiniTool_Notes", "_MiniTool_Clock"}));
    // Joining an existing tree leaves its caption alone, so it does not become "MiniTools".
    EXPECT_EQ(explorer->GetCaption(), "Explorer");
    EXPECT_EQ(NodeClass(*explorer, 2).GetText(), "World clock");
}

}  // namespace
