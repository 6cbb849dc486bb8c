/*
 * Checks the logic behind the debug viewers without opening a window: the component tree and its
 * toggling, the action rows, the image list trees and pages, and the commands that open the
 * viewers. Fixtures build a small registry or application, call a function such as ComponentsTree
 * or ActionBrowserRows, and compare the plain data it returns. Commands are followed through
 * TRecordingWindows, which is installed as the process-wide set of windows and notes what was
 * asked for. The component registry, the installed windows and the application pointer are global
 * state, so tests that change them must put them back before the next test runs.
 */
#include "framework/application/debug_viewers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/host/scripted_host.h"
#include "framework/actions/actions.h"
#include "framework/actions/actions_handlers.h"
#include "framework/application/action_browser.h"
#include "framework/application/components_viewer.h"
#include "framework/application/image_list_browser.h"
#include "framework/application/image_list_viewer.h"
#include "framework/actions/simple_action.h"
#include "framework/components/component_registry.h"
#include "framework/application/addins.h"
#include "framework/tests/application_fixture.h"

namespace vessaro {
namespace {

// Turns a thrown Exception into its message so that a test can compare text. When nothing is
// thrown, the fixed text comes back, and the comparison then fails with a readable reason. An
// exception of another type is not caught here and ends the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

// Adds nothing to its base, because the registry tests need an object that exists, not one that
// does anything.
class TThing : public TInterfacedObject {};

// A registry of: Services (Maker, Idle), Services/Deep (Inner), Tools (Hammer).
class ComponentsViewer : public ::testing::Test {
protected:
    void SetUp() override {
        // Both names share one creation function that counts its calls, so a test can tell a newly
        // made instance from a reused one. The registration order, Maker before Idle, is what the
        // tree and string list tests expect back.
        for (const char* name : {"Maker", "Idle"}) {
            factory->RegisterFunctionWithInfo(
                "Services", name,
                [this](IQ4XComponent*) {
                    ++made;
                    return IntfPtr<IInterface>(new TThing);
                },
                std::string(name) + " summary", "", nullptr);
        }
        // Inner and Hammer are registered with a finished instance instead of a function, so they
        // never change the count in made.
        factory->RegisterInstanceWithInfo("Services/Deep", "Inner", IntfPtr<IInterface>(new TThing), "", "", nullptr);
        factory->RegisterInstanceWithInfo("Tools", "Hammer", IntfPtr<IInterface>(new TThing), "", "", nullptr);
        registry = IntfPtr<IQ4XApplication>(new TQ4XApplication(*factory));
    }

    // Declared before the registry, which is built from a reference to this object. Members are
    // destroyed in reverse order, so the registry's pointer is released first.
    IntfPtr<TQ4XStandardComponentFactory> factory{new TQ4XStandardComponentFactory};
    IntfPtr<IQ4XApplication> registry;
    // Counts the instances made for Maker and Idle together.
    int made = 0;
};

TEST_F(ComponentsViewer, TheTreeListsCategoriesThenComponentsWithTheirActiveState) {
    // Gives Maker an instance before the tree is read. Idle gets none, which is why the tree must
    // show one of the two as active and the other as not.
    registry->MustFindComponent("Services", "Maker")->GetActiveInstance();
    const std::vector<ComponentsViewerNode> tree = ComponentsTree(*registry);
    ASSERT_EQ(tree.size(), 2u);
    const ComponentsViewerNode& services = tree[0];
    EXPECT_EQ(services.name, "Services");
    EXPECT_TRUE(services.isCategory);
    // The three children are the subcategory Deep, then the components Maker and Idle.
    // Subcategories come first, and the components keep their registration order: sorted by name,
    // Idle would stand before Maker.
    ASSERT_EQ(services.children.size(), 3u);
    EXPECT_EQ(services.children[0].name, "Deep");
    EXPECT_EQ(services.children[0].children.at(0).name, "Inner");
    EXPECT_EQ(services.children[1].name, "Maker");
    EXPECT_EQ(services.children[1].summary, "Maker summary");
    EXPECT_TRUE(services.children[1].active);
    EXPECT_FALSE(services.children[2].active);
    EXPECT_EQ(tree[1].name, "Tools");
}

TEST_F(ComponentsViewer, ToggleSwitchesTheComponentOfThePathAndShowsThePath) {
    ScriptedUserInterfaceHost host;
    ScopedUIHost scoped(host);
    // Four messages are expected, one per toggle: i = 0 to 2 stand for the three calls on Maker, i
    // = 3 for the call on Services/Deep. That last path must be shown even though the call ends in
    // an exception.
    for (int i = 0; i < 4; ++i) host.ExpectMessage(i < 3 ? "Services/Maker" : "Services/Deep");
    const IntfPtr<IQ4XComponent> maker = registry->MustFindComponent("Services", "Maker");
    maker->GetActiveInstance();

    // The last argument is the wanted state and the result is the state reached. Switching off
    // must also drop the instance, which HasInstance confirms.
    EXPECT_FALSE(ToggleComponentActive(*registry, "Services/Maker", false));
    EXPECT_FALSE(maker->HasInstance());
    EXPECT_TRUE(ToggleComponentActive(*registry, "Services/Maker", true));
    EXPECT_TRUE(ToggleComponentActive(*registry, "Services/Maker", true));
    // One instance came from GetActiveInstance above and one from the first switch to true. The
    // second switch to true finds the component active and must not make a third.
    EXPECT_EQ(made, 2);
    // Services/Deep names a category, not a component, so the lookup has to fail with the full
    // path in its message.
    EXPECT_NE(ErrorOf([&] { ToggleComponentActive(*registry, "Services/Deep", true); })
                  .find("Tried to find component: Services/Deep"),
              std::string::npos);
    EXPECT_TRUE(host.Problems().empty()) << testing::PrintToString(host.Problems());
}

TEST_F(ComponentsViewer, FillStringsWithComponentsListsTheCategorysComponents) {
    struct Case {
        const char* path;
        bool clear;
        std::vector<std::string> expected;
    };
    // With clear set to false the old entry stays in front of the new ones. A path that names a
    // component, or nothing at all, adds no lines and raises no error. Inner is absent under
    // Services because components of subcategories are not listed.
    const Case cases[] = {
        {"Services", true, {"Maker", "Idle"}},
        {"Services", false, {"old", "Maker", "Idle"}},
        {"Services/Maker", true, {}},
        {"Nowhere", false, {"old"}},
    };
    // The function under test has no registry parameter and reaches the components through this
    // global, so it must be set before the loop and released after it.
    TheComponentRegistry() = registry;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TStringList strings;
        strings.Add("old");
        FillStringsWithCategoryComponents(c.path, strings, c.clear);
        EXPECT_EQ(std::vector<std::string>(strings.begin(), strings.end()), c.expected);
        // Two expected lines occur in the first case alone, where index 1 is Idle. The object
        // stored beside the text must be the component itself, not the instance it creates.
        if (c.expected.size() == 2) {
            EXPECT_EQ(strings.Interfaces(1), static_cast<IInterface*>(registry->MustFindComponent(c.path, "Idle").get()));
        }
    }
    TheComponentRegistry().reset();
}

class ActionBrowser : public ApplicationFixture {};

// Gives its handler to every action.
class TMapping : public TInterfacedObject, public virtual IqsActionHandlerMapping {
public:
    // Ignores which action is asked about, so an action without a default handler can still find
    // one through the mapping.
    IntfPtr<IqsActionHandler> FindHandler(IqsAction*) override {
        return IntfPtr<IqsActionHandler>(new TqsBaseActionHandler);
    }
};

TEST_F(ActionBrowser, ARowPerActionWithItsImageAndWhetherItHasADefaultHandler) {
    IntfPtr<IqsActionSystem> actions = app->GetActionSystem();
    actions->GetHandlerMappingManager()->PushMapping(IntfPtr<IqsActionHandlerMapping>(new TMapping));
    IntfPtr<IqsQ4XImageList> list = app->GetImageListSystem()->Register("Small");
    IntfPtr<IqsQ4XImageListImage> image = list->RegisterImage("Main/Open");
    // The row must carry this index, 4, as its small image index. The second action has no image
    // and must report -1.
    image->SetIndex(4);
    IntfPtr<IqsAction> open = actions->Add("{1-OPEN}");
    open->SetName("acOpen");
    open->SetShortCaption("Open");
    open->SetHint("Opens a file");
    open->SetImage(image);
    open->SetDefaultHandler(IntfPtr<IqsActionHandler>(new TqsBaseActionHandler));
    // Gets a name but no default handler. TMapping would supply a handler for it, yet its row must
    // say it has none: the column tells of default handlers, not of mapped ones.
    actions->Add("{2-MAPPED}")->SetName("acMapped");

    const std::vector<ActionBrowserRow> rows = ActionBrowserRows(*app);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, "{1-OPEN}");
    EXPECT_EQ(rows[0].smallImageIndex, 4);
    EXPECT_EQ(rows[0].shortCaption, "Open");
    EXPECT_EQ(rows[0].hint, "Opens a file");
    EXPECT_EQ(rows[0].name, "acOpen");
    EXPECT_TRUE(rows[0].hasHandler);
    EXPECT_EQ(rows[1].smallImageIndex, -1);
    EXPECT_FALSE(rows[1].hasHandler);
}

class ImageListViewer : public ApplicationFixture {
protected:
    // The base set-up must run first, because it provides the application whose image list system
    // is used here.
    void SetUp() override {
        ApplicationFixture::SetUp();
        IntfPtr<IqsQ4XImageLists> system = app->GetImageListSystem();
        small = system->Register("Small");
        // Large is left without a control on purpose; the test of the refused list depends on it.
        system->Register("Large");
        small->SetImageList(&control);
        // Fills the control with images 0, 1 and 2. Names are then registered for 2 and 0, which
        // leaves image 1 as the one without a caption.
        for (int i = 0; i < 3; ++i) control.Add(TqsBitmap{});
        small->RegisterImage("Nodes/Unit")->SetIndex(2);
        small->RegisterImage("Actions/Open")->SetIndex(0);
        // A category without images, which must still appear in the tree and give an empty page.
        small->GetCategories()->Register("Empty");
    }
    // The list is handed only the address of this control, so the fixture owns it and has to keep
    // it in place while the list is used.
    ImageListControl control{16, 16};
    IntfPtr<IqsQ4XImageList> small;
};

TEST_F(ImageListViewer, TheTreeHasTheListsAndTheirCategoriesInNameOrder) {
    // Small was registered before Large, so finding Large first shows that the tree sorts by name.
    // Among the categories Main is expected too, although the set-up registers only Nodes, Actions
    // and Empty.
    const std::vector<ImageListViewerNode> tree = ImageListTree(*app->GetImageListSystem());
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].name, "Large");
    EXPECT_EQ(tree[1].name, "Small");
    std::vector<std::string> categories;
    for (const ImageListViewerNode& node : tree[1].categories) categories.push_back(node.name);
    EXPECT_EQ(categories, (std::vector<std::string>{"Actions", "Empty", "Main", "Nodes"}));
}

TEST_F(ImageListViewer, APageListsTheImagesOfAListOrOfACategory) {
    struct Case {
        const char* category;  // nullptr: the list's node
        std::vector<std::pair<int, std::string>> items;
    };
    // The list's node shows the control's whole content, so image 1 appears with an empty caption.
    // A category's node shows just the images registered under it. Captions leave out the
    // category: Nodes/Unit becomes Unit.
    const Case cases[] = {
        {nullptr, {{0, "Open"}, {1, ""}, {2, "Unit"}}},
        {"Nodes", {{2, "Unit"}}},
        {"Empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category ? c.category : "list");
        // The node carries either the list or the category, not both. For a category the page
        // therefore has to find its control from the category alone, and the check on page.images
        // covers both ways.
        ImageListViewerNode node{"Small", c.category ? nullptr : small,
                                 c.category ? small->GetCategories()->Find(c.category) : nullptr, {}};
        const ImageListViewerPage page = ImageListViewerPageOf(node);
        EXPECT_EQ(page.images, &control);
        std::vector<std::pair<int, std::string>> items;
        for (const ImageListViewerItem& item : page.items) items.emplace_back(item.image, item.caption);
        EXPECT_EQ(items, c.items);
    }
}

TEST_F(ImageListViewer, AListWithoutControlIsRefused) {
    ImageListViewerNode node{"Large", app->GetImageListSystem()->Find("Large"), nullptr, {}};
    EXPECT_EQ(ErrorOf([&] { ImageListViewerPageOf(node); }), "No physical image list.");
}

// Notes which window an action asked for.
class TRecordingWindows : public DebugViewerWindows {
public:
    void ShowComponentsViewer(IQ4XApplication&) override { shown.push_back("components"); }
    void ShowActionBrowser(IqsQ4XApplication&) override { shown.push_back("actions"); }
    void ShowImageListViewer(IqsQ4XImageLists&) override { shown.push_back("image lists"); }
    void ShowImageListBrowser(IqsQ4XApplication&) override { shown.push_back("browser"); }
    std::vector<std::string> shown;
};

class DebugViewerActions : public ApplicationFixture {
protected:
    // The windows and the registry are global and would otherwise reach the next test. They are
    // released before the base tears down the application.
    void TearDown() override {
        InstallDebugViewerWindows(nullptr);
        TheComponentRegistry().reset();
        ApplicationFixture::TearDown();
    }
};

TEST_F(DebugViewerActions, EachSimpleActionShowsItsWindow) {
    IntfPtr<TQ4XStandardComponentFactory> factory(new TQ4XStandardComponentFactory);
    // The viewers go into the factory before the registry is built from it.
    RegisterDebugViewers(*factory);
    TheComponentRegistry() = IntfPtr<IQ4XApplication>(new TQ4XApplication(*factory));
    auto windows = std::make_shared<TRecordingWindows>();
    InstallDebugViewerWindows(windows);
    // The cast goes to the concrete application class; on a reference it throws std::bad_cast if
    // the registry were some other implementation.
    IntfPtr<IQ4XComponentPackage> builtIn =
        dynamic_cast<TQ4XApplication&>(*TheComponentRegistry()).GetBuiltInPackage();
    for (const char* name : {"showcomponentsviewer", "actionviewer", "ImageListViewer"}) {
        IntfPtr<IQ4XComponent> component =
            TheComponentRegistry()->FindOrAddComponent(kDebugSimpleActionsCategory, name, builtIn.get());
        IntfPtr<IqsSimpleAction> action = Supports<IqsSimpleAction>(component->GetActiveInstance().get());
        // Stops the test before a null action is executed, and names the component that failed.
        ASSERT_TRUE(action) << name;
        // The component is passed as the sender of the action. The sender is required, as the next
        // test shows with a null one.
        action->Execute(component.get());
    }
    EXPECT_EQ(windows->shown, (std::vector<std::string>{"components", "actions", "image lists"}));
}

TEST_F(DebugViewerActions, TheViewersNeedTheirSenderAndTheApplication) {
    IntfPtr<TQ4XStandardComponentFactory> factory(new TQ4XStandardComponentFactory);
    RegisterDebugViewers(*factory);
    TheComponentRegistry() = IntfPtr<IQ4XApplication>(new TQ4XApplication(*factory));
    IntfPtr<IQ4XComponentPackage> builtIn =
        dynamic_cast<TQ4XApplication&>(*TheComponentRegistry()).GetBuiltInPackage();
    IntfPtr<IQ4XComponent> component =
        TheComponentRegistry()->FindOrAddComponent(kDebugSimpleActionsCategory, "actionviewer", builtIn.get());
    IntfPtr<IqsSimpleAction> action = Supports<IqsSimpleAction>(component->GetActiveInstance().get());
    ASSERT_TRUE(action);
    // A null sender must end in an assertion error; no windows are installed in this test.
    EXPECT_THROW(action->Execute(nullptr), EAssertionFailed);
}

class ImageListBrowser : public DebugViewerActions {};

TEST_F(ImageListBrowser, TheAddInsPictureLandsInTheMenuImagesWhereItsCommandPoints) {
    // Five pictures take indexes 0 to 4, so the add-in's picture has to land at 5. With an empty
    // list its place would equal its own index 0 and the test would prove nothing.
    for (int i = 0; i < 5; ++i) window.CommandImages()->Add(TqsBitmap{});
    IntfPtr<TqsImageListBrowserAddIn> browser(new TqsImageListBrowserAddIn);
    app->RegisterInternalAddIn(kMiscAddInsCategory, IntfPtr<IInterface>(static_cast<IqsComponent*>(browser.get())))
        ->SetInstalled(true);
    // Translates the add-in's own picture number 0 into its place in the shared command images.
    const int offset = app->GetImageListManager()->GetImageOffset(browser->GetGUID(), 0);
    EXPECT_EQ(offset, 5);
    EXPECT_EQ(browser->ShowAction().GetImageIndex(), offset);
    // Comparing pixels shows that the picture at the offset really is the add-in's, not merely
    // that the number is right.
    EXPECT_EQ(window.CommandImages()->Image(offset).Pixels, browser->Images().Image(0).Pixels);
    EXPECT_EQ(browser->ShowAction().GetCaption(), "ImageList Browser...");
}

TEST_F(ImageListBrowser, TheLinesAreTheApplicationsListsAndAPageShowsTheChosenOne) {
    const std::vector<ImageListBrowserLine> lines = ImageListBrowserLines(*app);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].name, "Menu/Toolbar Images");
    // This number is the key by which ImageListBrowserPageOf is asked for the list below; the page
    // gives it back as text.
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[1].name, "Document Identificator Images");
    ImageListBrowserPage page;
    ASSERT_TRUE(ImageListBrowserPageOf(*app, 1, page));
    EXPECT_EQ(page.categoryId, "1");
    EXPECT_EQ(page.description, "The ImageList used for the menu items and standard toolbars");
    // The page must point at the window's own control, not at a copy.
    EXPECT_EQ(page.images, window.CommandImages());
}

// A list as another implementation may hand it over, without images.
class TBareList : public TqsQ4XObject, public virtual IqsImageList {
public:
    // The page of list 7 is asked for in the next test, where number 9 stands for a list that does
    // not exist.
    int GetID() override { return 7; }
    std::string GetName() override { return "Bare"; }
    std::string GetDescription() override { return ""; }
    ImageListControl* GetImageList() override { return nullptr; }
};

TEST_F(ImageListBrowser, AMissingListOrOneWithoutImagesIsShownAsAMessage) {
    app->GetImageLists()->Add(IntfPtr<IqsImageList>(new TBareList));
    ScriptedUserInterfaceHost host;
    ScopedUIHost scoped(host);
    // The messages match the two calls below in order: 9 finds no list, 7 finds one whose control
    // is null. Both calls must return false rather than raise.
    host.ExpectMessage("Unable to retrive imagelist with category: 9");
    host.ExpectMessage("IqsImageList lacked a TImageList!");
    ImageListBrowserPage page;
    EXPECT_FALSE(ImageListBrowserPageOf(*app, 9, page));
    EXPECT_FALSE(ImageListBrowserPageOf(*app, 7, page));
    EXPECT_TRUE(host.Problems().empty()) << testing::PrintToString(host.Problems());
}

TEST_F(ImageListBrowser, TheCommandShowsTheBrowserOrSaysTheApplicationIsMissing) {
    auto windows = std::make_shared<TRecordingWindows>();
    InstallDebugViewerWindows(windows);
    TShowImageListBrowserAction action;
    action.Execute();
    EXPECT_EQ(windows->shown, std::vector<std::string>{"browser"});

    // Holds the application while the global pointer is empty, so that the same object can be put
    // back before the fixture is torn down.
    IntfPtr<IqsQ4XApplication> kept = TheQ4XApp();
    TheQ4XApp().reset();
    ScriptedUserInterfaceHost host;
    ScopedUIHost scoped(host);
    host.ExpectMessage("Internal bug in AddIn, TheQ4XApp not set");
    action.Execute();
    TheQ4XApp() = kept;
    EXPECT_TRUE(host.Problems().empty()) << testing::PrintToString(host.Problems());
    // Still the one entry from the first call: without an application the command shows a message
    // and opens no window.
    EXPECT_EQ(windows->shown.size(), 1u);
}

}  // namespace
}  // namespace vessaro
