/*
 * Drives add-in containers, categories and installation through the application object that
 * ApplicationFixture builds for each test. Libraries are loaded through a replaceable loader, so a
 * fake can answer for files that do not exist. Faults come out as shown texts instead of
 * exceptions, and the tests compare them through Shown(). Registering an add-in and installing it
 * are separate steps, and a category hands out an add-in only while that add-in is installed.
 */
#include "framework/application/addins.h"

#include <gtest/gtest.h>

#include "framework/application/addin_containers.h"
#include "framework/application/image_addins.h"
#include "framework/tests/application_fixture.h"

namespace vessaro {
namespace {

constexpr const char* kEditorGuid = "{33333333-0000-0000-0000-000000000003}";

// Notes each requested file name, so a test can tell whether a load was tried at all. By default
// the load works but no container comes out of the library.
class TLoader final : public IqsAddInLibraryLoader {
public:
    void* Load(const std::string& fileName) override {
        loads.push_back(fileName);
        // A non-null handle is enough here, because GetAddInContainer and Unload ignore the one
        // they are given.
        return loadable ? this : nullptr;
    }
    // False stands for a library that loaded but lacks the registration function, which keeps the
    // container inactive.
    bool GetAddInContainer(void*, IntfPtr<IqsAddInContainer_Imp>&) override { return false; }
    void Unload(void*) override {}
    bool loadable = true;
    std::vector<std::string> loads;
};

class AddIns : public ApplicationFixture {
protected:
    void TearDown() override {
        // A loader set by a test is a local of its body and is already destroyed here, so it is
        // replaced before the base class shuts the application down.
        SetAddInLibraryLoader(nullptr);
        ApplicationFixture::TearDown();
    }
    IntfPtr<IqsAddIn> Register(const TGUID& category, TTestAddIn* object) {
        // The cast settles through which base the object is passed on as an IInterface.
        return app->RegisterInternalAddIn(category, IntfPtr<IInterface>(static_cast<IqsComponent*>(object)));
    }
};

TEST_F(AddIns, LibraryWithoutTheExportStaysInactiveAndIsTriedAgain) {
    TLoader loader;
    SetAddInLibraryLoader(&loader);
    // The second argument asks for activation at once, so the first attempt is made inside this
    // call.
    IntfPtr<IqsAddInContainer> container = app->GetAddInContainers()->CreateContainer("/x/AddIns/a.so", true, true);
    EXPECT_FALSE(container->IsActive());
    container->SetActive(true);
    EXPECT_FALSE(container->IsActive());
    // Two equal texts are expected, one from CreateContainer and one from SetActive(true): a
    // failed activation does not stop a later one from going through the whole attempt again.
    EXPECT_EQ(Shown(), std::vector<std::string>(2, "Unable to find registration function in AddIn: /x/AddIns/a.so"));
}

TEST_F(AddIns, LibraryThatDoesNotLoadIsReported) {
    // No fake is set here, so the default loader is asked for a path that is expected not to
    // exist.
    IntfPtr<IqsAddInContainer> container = app->GetAddInContainers()->CreateContainer("/x/b.so", true, false);
    EXPECT_FALSE(container->IsActive());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Unable to load AddIns from file: /x/b.so"});
}

TEST_F(AddIns, AddWithoutActivateNeitherLoadsNorInstalls) {
    TLoader loader;
    SetAddInLibraryLoader(&loader);
    // With false as the second argument the file is only entered as a container: the loader gets
    // no call and nothing is shown.
    app->GetAddInContainers()->CreateContainer("/x/c.so", false, true);
    EXPECT_TRUE(loader.loads.empty());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(AddIns, RegisteringAKnownCategoryKeepsItsNameAndDescription) {
    // The fixture has already registered this category, so the existing one comes back and the
    // texts "Other" and "Else" are dropped.
    IntfPtr<IqsAddInCategory> category = app->RegisterAddInCategory(kDocumentEditorAddInsCategory, "Other", "Else");
    EXPECT_EQ(category->GetName(), "Document Editor AddIns");
    EXPECT_EQ(category->GetDescription(), "AddIns for editing custom documents.");
}

TEST_F(AddIns, SecondCategoryOfARegisteredGuidIsReportedAndDropped) {
    // A separate object with the GUID of the standard "Misc. AddIns" category. AddCategory goes by
    // the GUID, so the different title does not make it a new category.
    IntfPtr<TqsQ4XAddInCategory> second(new TqsQ4XAddInCategory(kMiscAddInsCategory));
    second->SetName("Second");
    const int before = app->GetAddInCategories()->GetCount();
    app->GetAddInCategories()->AddCategory(second);
    EXPECT_EQ(app->GetAddInCategories()->GetCount(), before);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0],
              "The application contains a bug: \r\n\r\nTried to register second AddInCategory with Title 'Second' "
              "while there already exists a registered AddInCategory ('Misc. AddIns') with "
              "CategoryID={F9C5A443-CF03-11D2-957F-0080ADC83DCD}.\r\n\r\nContext: IqsCategories.AddCategory\r\n\r\n"
              "Please drop us a bug report unless there is evidence that we know about this bug.");
}

TEST_F(AddIns, CategoryListsExactlyItsInstalledAddIns) {
    IntfPtr<TTestAddIn> object(new TTestAddIn(kEditorGuid, "BasicViewContainer"));
    IntfPtr<IqsAddIn> addIn = Register(kDocumentEditorAddInsCategory, object.get());
    IntfPtr<IqsAddInCategory> category = app->GetAddInCategories()->FindByGUID(kDocumentEditorAddInsCategory);
    // Registration alone does not enter the add-in in its category; SetInstalled(true) does, and
    // SetInstalled(false) takes it out again.
    EXPECT_FALSE(category->GetFirstAddIn());
    addIn->SetInstalled(true);
    EXPECT_EQ(category->GetFirstAddIn(), addIn);
    EXPECT_EQ(object->installs, 1);
    // The lookup by name ignores case: the add-in was registered as "BasicViewContainer".
    EXPECT_EQ(app->InternalContainer()->GetAddIns()->FindByName("basicviewcontainer"), addIn);
    addIn->SetInstalled(false);
    EXPECT_FALSE(category->GetFirstAddIn());
    EXPECT_FALSE(addIn->IsInstalled());
    EXPECT_EQ(object->uninstalls, 1);
}

TEST_F(AddIns, InstallingInAnUnregisteredCategoryIsReportedButCompletes) {
    IntfPtr<TTestAddIn> object(new TTestAddIn(kEditorGuid, "Lost"));
    // Registering under a GUID that no category has shows nothing. The single text comes from the
    // installation, which still runs to its end and leaves the add-in installed.
    IntfPtr<IqsAddIn> addIn = Register(TGUID::Parse("{44444444-0000-0000-0000-000000000004}"), object.get());
    addIn->SetInstalled(true);
    EXPECT_TRUE(addIn->IsInstalled());
    ASSERT_EQ(Shown().size(), 1u);
    // Compares only the part before the closing "Please" sentence. The vendor "Maker's" appears
    // with its apostrophe doubled, as the message quotes it.
    EXPECT_EQ(Shown()[0].substr(0, Shown()[0].find("\r\n\r\nPlease")),
              "AddIn 'Lost caption' from 'Maker''s' did something terribly wrong (bug): \r\n\r\nUnregistered "
              "AddInCategory: {44444444-0000-0000-0000-000000000004}.\r\n\r\nContext: "
              "IqsAddInCategories.After_AddInInstalled");
}

TEST_F(AddIns, InstalledItemsUninstallInOrderSkippingEmptyPlaces) {
    // Writes its number to the log when uninstalled. It holds the log by reference, so the log is
    // declared before the list and outlives the items.
    struct TItem : TInterfacedObject, IqsInstalledItem {
        TItem(std::vector<int>& log, int n) : log_(log), n_(n) {}
        void Uninstall() override { log_.push_back(n_); }
        std::vector<int>& log_;
        int n_;
    };
    std::vector<int> log;
    IntfPtr<TqsInstalledItems> items(new TqsInstalledItems);
    items->Add(IntfPtr<IInterface>(new TItem(log, 1)));
    items->Add(IntfPtr<IInterface>(new TItem(log, 2)));
    items->UninstallAll();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_EQ(items->Count(), 0);
    // The first run emptied the list, so a second one calls no item again and the log stays at two
    // entries.
    items->UninstallAll();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(AddIns, AutoRegisteredAddInsAreRegisteredAndInstalledInTheInternalContainer) {
    // The add-ins must be in the queue before RegisterAutoRegistered goes through it.
    QueueStandardImageAddIns();
    app->RegisterAutoRegistered(true);
    IntfPtr<IqsAddInCategory> readers = app->GetAddInCategories()->FindByGUID(kImageReaderCategory);
    // A category gives no add-in that is merely registered, so a non-null answer also shows that
    // the reader was installed.
    ASSERT_TRUE(readers->GetFirstAddIn());
    EXPECT_EQ(readers->GetFirstAddIn()->GetName(), "BMP");
    EXPECT_EQ(readers->GetFirstAddIn()->GetCaption(), "BMP Image Reader");
}

}  // namespace
}  // namespace vessaro
