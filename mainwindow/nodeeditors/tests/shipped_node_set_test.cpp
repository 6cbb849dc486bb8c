// The system package's node set with its own schema and actions, and the
// project tree's handlers attached after it. (One test: a schema name can
// be prepared only once per process.)

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/actions/action_bars.h"
#include "framework/actions/actions.h"
#include "framework/components/q4x_objects.h"
#include "mainwindow/explorer/tests/explorer_fixture.h"
#include "mainwindow/nodeeditors/info_node_handler_registration.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

class ShippedNodeSet : public ExplorerPackageFixture {
protected:
    // The application must exist before the node system and the package. The handlers are not
    // attached here: InstallInfoNodeHandlers only sets the process-wide hook, which runs when the
    // test loads the node set. The hook found before is kept for TearDown to restore.
    void SetUp() override {
        SetUpPackages({"Q4XComponents"});
        app = CreateQ4XApplicationObject<TqsVessaroApplication>(&window);
        SetTheQ4XApp(app.get());
        savedHook_ = AfterNodeSetLoadHook();
        InstallInfoNodeHandlers();
        TheInfoNodeSystem() = nullptr;
        new TqsInfoNodeSystem(nullptr, IntfPtr<IqsNodeSetReader>(new TqsNodeSetReader));
    }
    // Releases the node system before the packages and the application. The checks on app cover a
    // SetUp that stopped early and an application without add-in containers, for which Shutdown is
    // not called.
    void TearDown() override {
        TheInfoNodeSystem() = nullptr;
        AfterNodeSetLoadHook() = savedHook_;
        TearDownPackages();
        window.Forget();
        if (app && app->GetAddInContainers()) app->Shutdown();
        ClearTheQ4XApp();
        app.reset();
    }
    HeadlessMainWindow window;
    IntfPtr<TqsVessaroApplication> app;

private:
    AfterNodeSetLoadProc savedHook_ = nullptr;
};

TEST_F(ShippedNodeSet, LoadsWithTheSchemaAndActionsOfItsPackageAndGetsTheHandlers) {
    // Builds the package as a folder in the scratch directory from copies, so loading works on the
    // schemas and data together and leaves the shipped files alone.
    const std::string package = scratch.File("Explorer.Q4X");
    std::filesystem::create_directories(package);
    for (const char* file : {"QSNodeSet.schema", "QSActions.schema", "Explorer.Actions", "Explorer.NodeSet"})
        std::filesystem::copy_file(ShippedResource(file), package + "/" + file);
    Registry().GetPackages()->LoadSystemPackage(package);
    // Loading must not have shown any message.
    EXPECT_EQ(Shown(), std::vector<std::string>{});

    const IntfPtr<IqsInfoNodeClasses> classes = TheInfoNodeSystem()->GetNodeClasses();
    const IntfPtr<IqsWriteableInfoNodeClass> outputs = classes->Find("outputs");
    ASSERT_TRUE(outputs);
    const IntfPtr<IqsActionbar> toolbar = outputs->GetRuntimeInfo()->GetToolbar();
    ASSERT_TRUE(toolbar);
    ASSERT_EQ(toolbar->GetCount(), 1);
    const IntfPtr<IqsActionbarActionItem> item = Supports<IqsActionbarActionItem>(toolbar->GetItem(0).get());
    ASSERT_TRUE(item);
    const IntfPtr<IqsAction> newOutput = TheQ4XApp()->GetActionSystem()->FindByName("NewOutput");
    ASSERT_TRUE(newOutput);
    // The two sides have different interface types, so the action is cast to the one the item
    // returns; the comparison then tells whether both are the same object.
    EXPECT_EQ(item->GetAction().get(), static_cast<IQ4XActionInfo*>(newOutput.get()));
    // Every action a toolbar or popup menu names exists.
    for (int i = 0; i < classes->GetCount(); ++i) {
        // Either bar may be null, which ends the inner loop at once, and items that are not action
        // items, such as separators, are passed over.
        const IntfPtr<IqsInfoNodeClassRuntimeInfo> info = classes->GetItem(i)->GetRuntimeInfo();
        for (const IntfPtr<IqsActionbar>& bar : {info->GetToolbar(), info->GetPopupMenu()})
            for (int j = 0; bar && j < bar->GetCount(); ++j)
                if (const auto action = Supports<IqsActionbarActionItem>(bar->GetItem(j).get()))
                    EXPECT_TRUE(action->GetAction()) << classes->GetItem(i)->GetID();
    }
    for (const char* tree : {"ProjectContents", "GlobalConfig"})
        EXPECT_TRUE(TheInfoNodeSystem()->GetTreeSchemas()->Find(tree)) << tree;
    // These classes get their handlers from the hook alone, after the node set was read, so
    // finding one on each shows that the hook ran.
    for (const char* id : {"DelphiSourceDirectory", "DelphiSourceFile", "topicfile", "categoryfile", "DatabaseDoc",
                           "ExtraWinHelpRTFFile", "Output"})
        EXPECT_TRUE(classes->Find(id)->GetRuntimeInfo()->GetDynamicCardinalityHandler()) << id;
}

}  // namespace
