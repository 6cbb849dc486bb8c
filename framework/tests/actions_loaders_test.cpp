/*
 * Loads packages of action files and checks what their loaders leave behind. Entries of an
 * .Actions file become actions of the application's action system, found by ID; entries of a
 * .Q4XActions file become registry components of the category "Actions" with the action as their
 * information. Both take images from the small image list, which has to exist before the package
 * is loaded. A test therefore calls AddSmallImages first if it wants images, then makes a package,
 * loads it and looks the results up.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/actions/actions.h"
#include "framework/actions/actions_loader.h"
#include "framework/actions/mini_tools_loader.h"
#include "framework/actions/q4x_actions_loader.h"
#include "framework/components/q4x_objects.h"
#include "framework/components/resource_package_kinds.h"
#include "framework/images/image_lists_loader.h"
#include "framework/tests/loaders_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

const char* const kOpenID = "{0D1A6E01-0000-4000-8000-000000000001}";
const char* const kSaveID = "{0D1A6E01-0000-4000-8000-000000000002}";

class ActionsLoaders : public LoadersFixture {
protected:
    // A 16 by 16 list with named images.
    void AddSmallImages() {
        // The indexes follow the order of the paths: "Files/Open" is 0, "Big" 1, "Save" 2 and
        // "Tools/Build" 3.
        list = RegisterSmallList(control);
        int index = 0;
        for (const char* path : {"Files/Open", "Big", "Save", "Tools/Build"})
            list->RegisterImage(path)->SetIndex(index++);
    }
    // Needs AddSmallImages first; until then there is no list to search.
    IntfPtr<IqsQ4XImageListImage> Image(const char* path) { return list->FindImage(path); }

    ImageListControl control{16, 16};
    IntfPtr<IqsQ4XImageList> list;
};

// The application object whose action system is missing.
class TNoActionsApplication : public TqsVessaroApplication {
public:
    using TqsVessaroApplication::TqsVessaroApplication;
    IntfPtr<IqsActionSystem> GetActionSystem() override { return nullptr; }
};

// The last field is a function because the loader comes back as a plain interface, and a table row
// can't hold a type to compare with.
struct LoaderRow {
    const char* kind;
    std::int32_t priority;
    const char* description;
    bool (*isLoader)(IInterface*);
};

// Gives false for nil as well, since dynamic_cast of a null pointer is null; a kind without loader
// thus fails its row.
template <class T>
bool Is(IInterface* object) {
    return dynamic_cast<T*>(object) != nullptr;
}

TEST_F(ActionsLoaders, AreRegisteredUnderTheirKindsWithPriorityAndDescription) {
    const LoaderRow rows[] = {
        {"ImageLists", 130, "Handles loading of .ImageLists", &Is<TqsQ4XResourceLoader_ImageLists>},
        {"Actions", 115, "Actions loader", &Is<TqsQ4XResourceLoader_Actions>},
        {"Q4XActions", 60, "Loads .Q4XActions files", &Is<TQ4XResourceLoader_Q4XActions>},
        {"MiniTools", 60, "Loads .MiniTools files", &Is<TQ4XResourceLoader_MiniTools>},
    };
    for (const LoaderRow& row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_TRUE(row.isLoader(RegisteredLoader(row.kind, row.priority, row.description).get()));
    }
}

TEST_F(ActionsLoaders, ActionsGetCaptionsNameHintAndTheSmallImageBeforeTheImage) {
    AddSmallImages();
    // The action is there before the file is read, so the loader has to fill the existing one and
    // not add a second under the same ID.
    const IntfPtr<IqsAction> existing = app->GetActionSystem()->Add(kOpenID);
    LoadPackage(MakePackage("Main.Q4X", {"Main.Actions"}));

    const IntfPtr<IqsAction> open = app->GetActionSystem()->Find(kOpenID);
    EXPECT_EQ(open, existing);
    EXPECT_EQ(open->GetName(), "FileOpen");
    EXPECT_EQ(open->GetShortCaption(), "Open");
    EXPECT_EQ(open->GetLongCaption(), "Open a file...");
    EXPECT_EQ(open->GetHint(), "Opens a file");
    EXPECT_EQ(open->GetImage(), Image("Files/Open"));
    // "Files/Open" was registered first and so has index 0; an action without image would give -1.
    EXPECT_EQ(open->GetImageIndex(), 0);

    const IntfPtr<IqsAction> save = app->GetActionSystem()->Find(kSaveID);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->GetName(), "FileSave");
    // Texts that are not set come out as empty strings, and the load still succeeds.
    EXPECT_EQ(save->GetHint(), "");
    EXPECT_EQ(save->GetLongCaption(), "");
    EXPECT_EQ(save->GetImage(), Image("Save"));
}

// A missing image list is no error: both loaders go on, the captions arrive and only the images
// stay unset.
TEST_F(ActionsLoaders, WithoutASmallImageListActionsGetNoImages) {
    LoadPackage(MakePackage("Main.Q4X", {"Main.Actions", "Main.Q4XActions"}));

    EXPECT_FALSE(app->GetActionSystem()->Find(kOpenID)->GetImage());
    EXPECT_EQ(app->GetActionSystem()->Find(kSaveID)->GetShortCaption(), "Save");
    const IntfPtr<IQ4XImageActionInfo> build =
        Supports<IQ4XImageActionInfo>(Registry().MustFindComponent("Actions", "Build")->GetInfo().get());
    ASSERT_TRUE(build);
    EXPECT_FALSE(build->GetImage());
    EXPECT_EQ(build->GetImageIndex(), -1);
}

TEST_F(ActionsLoaders, AnActionWithoutIDStopsTheFileWithAMessageNamingIt) {
    const std::string path = MakePackage("NoID.Q4X", {"NoID.Actions"});
    EXPECT_EQ(MessageOf([&] { LoadPackage(path); }),
              "Problem during processing of file: " + path + "/NoID.Actions\r\n\r\nAction elements must have IDs");
    // There is no rollback. What was handled before the failing element stays in the action system
    // although the load as a whole raised.
    EXPECT_TRUE(app->GetActionSystem()->Find("{0D1A6E01-0000-4000-8000-000000000003}"));
}

TEST_F(ActionsLoaders, AnApplicationWithoutActionSystemIsAnInternalError) {
    // Declared before the application that is given its address, so it is destroyed after it.
    HeadlessMainWindow otherWindow;
    const IntfPtr<TNoActionsApplication> other = CreateQ4XApplicationObject<TNoActionsApplication>(&otherWindow);
    // The loader finds the action system through this global, so replacing the global is enough to
    // make it meet an application without one.
    TheQ4XApp() = IntfPtr<IqsQ4XApplication>(other.get());
    const std::string path = MakePackage("Main.Q4X", {"Main.Actions"});
    const std::string message = MessageOf([&] { LoadPackage(path); });
    // Put back before anything is checked; MessageOf has already turned the exception into text,
    // so this line is reached when the load fails.
    TheQ4XApp() = IntfPtr<IqsQ4XApplication>(app.get());
    otherWindow.Forget();
    other->Shutdown();

    EXPECT_EQ(message, "Problem during processing of file: " + path +
                           "/Main.Actions\r\n\r\nInternal error: TheQ4XApp must support Actions!\r\n\r\n"
                           "Context: TqsQ4XResourceLoader_Actions.HandleActionElement\r\n\r\n"
                           "Please notice support if this message is unexpected.");
}

// An action and its component have separate images: for "Build" the action shows "Tools/Build" and
// the component "Big". The two captions are separate in the same way.
struct FrameworkActionRow {
    const char* name;
    int localID;
    const char* shortCaption;
    const char* longCaption;
    const char* hint;
    const char* image;  // empty: none
    const char* caption;
    const char* componentImage;
};

TEST_F(ActionsLoaders, FrameworkActionsBecomeComponentsOfActionsCarryingTheirInformation) {
    AddSmallImages();
    const IntfPtr<IQ4XComponentPackage> package = LoadPackage(MakePackage("Main.Q4X", {"Main.Q4XActions"}));

    // "Clean" and "Check" show the defaults: local ID 0, empty texts, and the component's name as
    // its caption. An empty image path means that the action's image is nil.
    const FrameworkActionRow rows[] = {
        {"Build", 7, "Build", "Build all outputs", "Builds the project", "Tools/Build", "Build project", "Big"},
        {"Clean", 0, "", "", "", "Save", "Clean", "Save"},
        {"Check", 0, "", "", "", "", "Check", ""},
    };
    for (const FrameworkActionRow& row : rows) {
        SCOPED_TRACE(row.name);
        const IntfPtr<IQ4XComponent> component = Registry().FindComponent("Actions", row.name);
        ASSERT_TRUE(component);
        EXPECT_EQ(component->GetSource(), package);
        EXPECT_EQ(component->GetCaption(), row.caption);
        EXPECT_EQ(component->GetImage(), row.componentImage);
        const IntfPtr<IQ4XImageActionInfo> info = Supports<IQ4XImageActionInfo>(component->GetInfo().get());
        ASSERT_TRUE(info);
        // The link goes both ways: the component holds the information, and the information names
        // the component.
        EXPECT_EQ(info->GetComponent(), component);
        EXPECT_EQ(info->GetLocalID(), row.localID);
        EXPECT_EQ(info->GetShortCaption(), row.shortCaption);
        EXPECT_EQ(info->GetLongCaption(), row.longCaption);
        EXPECT_EQ(info->GetHint(), row.hint);
        EXPECT_EQ(info->GetImage(), *row.image ? Image(row.image) : nullptr);
    }
    EXPECT_EQ(Registry().FindComponent("Actions", "Build")->GetSummary(), "Builds");
}

TEST_F(ActionsLoaders, TheSameFileInASecondPackageKeepsTheFirstSourceAndReplacesTheInformation) {
    const IntfPtr<IQ4XComponentPackage> first = LoadPackage(MakePackage("First.Q4X", {"Main.Q4XActions"}));
    const IntfPtr<IQ4XComponent> build = Registry().FindComponent("Actions", "Build");
    // Holding the first information keeps its object alive, so the new one can't get the same
    // address and the comparison below really tells them apart.
    const IntfPtr<IInterface> firstInfo = build->GetInfo();
    LoadPackage(MakePackage("Second.Q4X", {"Main.Q4XActions"}));

    EXPECT_EQ(Registry().FindComponent("Actions", "Build"), build);
    // The second load finds the component by name and leaves its source alone, while the
    // information is set anew.
    EXPECT_EQ(build->GetSource(), first);
    ASSERT_TRUE(build->GetInfo());
    EXPECT_NE(build->GetInfo(), firstInfo);
    EXPECT_EQ(Supports<IQ4XActionInfo>(build->GetInfo().get())->GetComponent(), build);
}

}  // namespace
