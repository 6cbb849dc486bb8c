// The add-in libraries beside the program: a library in "AddIns/Startup" is
// named, then loaded and its add-in installed, one in "AddIns" only listed,
// and a file there that is no library (or a FIFO) is a problem line naming
// it, no box, while the rest goes on.

#include "mainwindow/startup/addin_loading.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "foundation/tests/scratch_directory.h"
#include "framework/application/addin_containers.h"
#include "framework/application/addins.h"
#include "framework/tests/application_fixture.h"

namespace vessaro {
namespace {

// Must equal kAddInGUID in sample_addin.cpp. The library is opened at run time and shares no
// constant with this test, so a change to one has to be made in both.
constexpr TGUID kSampleAddIn = TGUID::Parse("{3D0B6A52-7C41-4E8B-9F21-5A6C0E1B2D43}");

// Runs LoadProgramAddIns against the fixture's application, with a scratch directory as the
// program's folder and a string stream in place of the console.
class AddInLoading : public ApplicationFixture {
protected:
    void TearDown() override {
        ApplicationFixture::TearDown();
        // The loader that LoadProgramAddIns installs is static and would stay set for later tests
        // in the same process. It is taken out only after the base class has finished its own
        // teardown.
        SetAddInLibraryLoader(nullptr);
    }
    // Puts the sample library into the program's folder under that name.
    void PlaceLibrary(const std::string& name) {
        // copy_file does not create missing folders, so "AddIns/Startup" has to exist before the
        // copy.
        std::filesystem::create_directories(std::filesystem::path(scratch.File(name)).parent_path());
        std::filesystem::copy_file(VESSARO_SAMPLE_ADDIN, scratch.File(name));
    }
    // Finds a container by its full path in the scratch directory, which also works for a library
    // that was listed but never loaded. Answers null when no container has that file.
    IntfPtr<IqsAddInContainer> ContainerOf(const std::string& name) {
        const IntfPtr<IqsAddInContainers> containers = app->GetAddInContainers();
        for (int i = 0; i < containers->GetCount(); ++i)
            if (containers->GetItem(i)->GetFileName() == scratch.File(name)) return containers->GetItem(i);
        return nullptr;
    }

    std::vector<std::string> Load() { return LoadProgramAddIns(*app, scratch.Path(), announced); }

    testing_support::ScratchDirectory scratch;
    std::ostringstream announced;
};

TEST_F(AddInLoading, AStartupLibraryIsLoadedAndItsAddInInstalled) {
    PlaceLibrary("AddIns/Startup/libsample.so");
    EXPECT_EQ(Load(), std::vector<std::string>{});
    // Compares the whole output, so a second announcement or one for another file would fail here
    // too.
    EXPECT_EQ(announced.str(), "Loading the add-in library " + scratch.File("AddIns/Startup/libsample.so") + "\n");
    const IntfPtr<IqsAddInContainer> container = ContainerOf("AddIns/Startup/libsample.so");
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->IsActive());
    const IntfPtr<IqsAddIn> addIn = app->GetAddInContainers()->FindAddIn(kSampleAddIn);
    ASSERT_TRUE(addIn);
    EXPECT_EQ(addIn->GetName(), "SampleLibraryAddIn");
    EXPECT_TRUE(addIn->IsInstalled());
    // This text is set by the add-in's own Install, so it shows that code from the library ran
    // against this application.
    EXPECT_EQ(app->GetStoredText(), "installed by SampleLibraryAddIn");
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    EXPECT_EQ(app->GetStatusText(), "Ready");
}

TEST_F(AddInLoading, ALibraryInAddInsIsListedNotLoaded) {
    PlaceLibrary("AddIns/libsample.so");
    Load();
    // Announcements are made just before a library is opened, so an empty stream shows that this
    // one was not.
    EXPECT_EQ(announced.str(), "");
    const IntfPtr<IqsAddInContainer> container = ContainerOf("AddIns/libsample.so");
    // Listing alone creates a container that knows its file; it stays inactive, and its add-in
    // cannot be found.
    ASSERT_TRUE(container);
    EXPECT_FALSE(container->IsActive());
    EXPECT_FALSE(app->GetAddInContainers()->FindAddIn(kSampleAddIn));
    EXPECT_EQ(app->GetStoredText(), "");
}

TEST_F(AddInLoading, AFileThatIsNoLibraryAndAFifoAreProblemLinesAndTheOthersStillLoad) {
    std::filesystem::create_directories(scratch.File("AddIns/Startup"));
    std::string text;
    // Eight lines of 50 characters make 400 bytes, more than an ELF header. glibc turns down a
    // shorter file as "file too short", and the check for "ELF" below would then fail.
    for (int i = 0; i < 8; ++i) text += "These are notes about the add-ins, not a library.\n";
    scratch.Write("AddIns/Startup/notes.so", text);
    // dlopen would wait on a FIFO for a writer.
    ASSERT_EQ(mkfifo(scratch.File("AddIns/Startup/pipe.so").c_str(), 0600), 0);
    PlaceLibrary("AddIns/Startup/libsample.so");
    std::vector<std::string> problems = Load();
    // Directory order is not fixed. After sorting, the line for notes.so comes before the one for
    // pipe.so, as the two begin alike up to the file name.
    std::sort(problems.begin(), problems.end());
    // Has to stop the test on a wrong count, since both entries are indexed below.
    ASSERT_EQ(problems.size(), 2u) << testing::PrintToString(problems);
    const std::string notes = "Unable to load AddIns from file: " + scratch.File("AddIns/Startup/notes.so") + " (";
    EXPECT_EQ(problems[0].rfind(notes, 0), 0u) << problems[0];
    // The reason in brackets comes from the system's dynamic loader and its wording may differ, so
    // just this word is looked for; the sentence before it is compared exactly.
    EXPECT_NE(problems[0].find("ELF"), std::string::npos) << problems[0];
    // The reason is folded into the same line by OneLine, so no line break may be left.
    EXPECT_EQ(problems[0].find('\n'), std::string::npos) << problems[0];
    EXPECT_EQ(problems[1], "Unable to load AddIns from file: " + scratch.File("AddIns/Startup/pipe.so") +
                               " (It is a FIFO, not a regular file.)");
    // Lines, not boxes to close at every start.
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    // The FIFO is refused before the announcement, so its name appears among the problems but not
    // in this output.
    EXPECT_EQ(announced.str().find("pipe.so"), std::string::npos) << announced.str();
    // Both files have a container although neither loaded, which is why the result can be used
    // here without a null check.
    EXPECT_FALSE(ContainerOf("AddIns/Startup/notes.so")->IsActive());
    EXPECT_FALSE(ContainerOf("AddIns/Startup/pipe.so")->IsActive());
    // The good library is installed wherever the directory order puts it among the two bad files.
    ASSERT_TRUE(app->GetAddInContainers()->FindAddIn(kSampleAddIn));
    EXPECT_TRUE(app->GetAddInContainers()->FindAddIn(kSampleAddIn)->IsInstalled());
    EXPECT_EQ(app->GetStatusText(), "Ready");
}

}  // namespace
}  // namespace vessaro
