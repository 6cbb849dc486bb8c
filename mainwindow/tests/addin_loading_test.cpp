// The add-in libraries beside the program: a library in "AddIns/Startup" is
// loaded and its add-in installed, one in "AddIns" only listed, and a file
// there that is no library is said, naming it, while the rest goes on.

#include "mainwindow/addin_loading.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/tests/scratch_directory.h"
#include "framework/application/addin_containers.h"
#include "framework/application/addins.h"
#include "framework/tests/application_fixture.h"

namespace vessaro {
namespace {

constexpr TGUID kSampleAddIn = TGUID::Parse("{3D0B6A52-7C41-4E8B-9F21-5A6C0E1B2D43}");

class AddInLoading : public ApplicationFixture {
protected:
    void TearDown() override {
        ApplicationFixture::TearDown();
        SetAddInLibraryLoader(nullptr);
    }
    // Puts the sample library into the program's folder under that name.
    void PlaceLibrary(const std::string& name) {
        std::filesystem::create_directories(std::filesystem::path(scratch.File(name)).parent_path());
        std::filesystem::copy_file(VESSARO_SAMPLE_ADDIN, scratch.File(name));
    }
    IntfPtr<IqsAddInContainer> ContainerOf(const std::string& name) {
        const IntfPtr<IqsAddInContainers> containers = app->GetAddInContainers();
        for (int i = 0; i < containers->GetCount(); ++i)
            if (containers->GetItem(i)->GetFileName() == scratch.File(name)) return containers->GetItem(i);
        return nullptr;
    }

    testing_support::ScratchDirectory scratch;
};

TEST_F(AddInLoading, AStartupLibraryIsLoadedAndItsAddInInstalled) {
    PlaceLibrary("AddIns/Startup/libsample.so");
    LoadProgramAddIns(*app, scratch.Path());
    const IntfPtr<IqsAddInContainer> container = ContainerOf("AddIns/Startup/libsample.so");
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->IsActive());
    const IntfPtr<IqsAddIn> addIn = app->GetAddInContainers()->FindAddIn(kSampleAddIn);
    ASSERT_TRUE(addIn);
    EXPECT_EQ(addIn->GetName(), "SampleLibraryAddIn");
    EXPECT_TRUE(addIn->IsInstalled());
    EXPECT_EQ(app->GetStoredText(), "installed by SampleLibraryAddIn");
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    EXPECT_EQ(app->GetStatusText(), "Ready");
}

TEST_F(AddInLoading, ALibraryInAddInsIsListedNotLoaded) {
    PlaceLibrary("AddIns/libsample.so");
    LoadProgramAddIns(*app, scratch.Path());
    const IntfPtr<IqsAddInContainer> container = ContainerOf("AddIns/libsample.so");
    ASSERT_TRUE(container);
    EXPECT_FALSE(container->IsActive());
    EXPECT_FALSE(app->GetAddInContainers()->FindAddIn(kSampleAddIn));
    EXPECT_EQ(app->GetStoredText(), "");
}

TEST_F(AddInLoading, AFileThatIsNoLibraryIsSaidAndTheOthersStillLoad) {
    std::filesystem::create_directories(scratch.File("AddIns/Startup"));
    std::string text;
    for (int i = 0; i < 8; ++i) text += "These are notes about the add-ins, not a library.\n";
    scratch.Write("AddIns/Startup/notes.so", text);
    PlaceLibrary("AddIns/Startup/libsample.so");
    LoadProgramAddIns(*app, scratch.Path());
    const std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), 1u) << testing::PrintToString(shown);
    EXPECT_EQ(shown[0].rfind("Unable to load AddIns from file: " + scratch.File("AddIns/Startup/notes.so"), 0), 0u)
        << shown[0];
    EXPECT_NE(shown[0].find("ELF"), std::string::npos) << shown[0];
    EXPECT_FALSE(ContainerOf("AddIns/Startup/notes.so")->IsActive());
    ASSERT_TRUE(app->GetAddInContainers()->FindAddIn(kSampleAddIn));
    EXPECT_TRUE(app->GetAddInContainers()->FindAddIn(kSampleAddIn)->IsInstalled());
    EXPECT_EQ(app->GetStatusText(), "Ready");
}

}  // namespace
}  // namespace vessaro
