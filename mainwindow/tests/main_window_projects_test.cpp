// Opening, converting, saving and closing projects through the controller,
// with the dialogs scripted: what is asked, what is written, what the
// window shows afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "mainwindow/base/main_window_services.h"
#include "mainwindow/base/q4r_globals.h"
#include "mainwindow/main_window_controller.h"
#include "mainwindow/tests/main_window_fixture.h"
#include "platform/registry.h"
#include "project/vessaro_project.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Runs the main window controller against a host whose questions and dialogs are scripted. A test
// queues the answers it expects, makes the call that raises them, then compares the caption, the
// files on disk, the recent list and the project's modified flag. A refused question shows up as
// EAbort, and the checks after it make sure nothing was changed. Several tests loop over a table
// of cases with one shared window, so a pass has to clear the modified flag or remove files before
// the next one starts.
const std::string kConvertQuestion =
    "This project file has an older format. Do you want to convert it to the new one?\r\n"
    "(a backup of the old will be taken)";

using Projects = InteractiveWindow;

TEST_F(Projects, AnOldLibraryProjectIsConvertedAndAnExistingProjectReplacedOnlyWhenTheUserAgrees) {
    Registry();
    // VESSARO_TEST_DATA must be set for this test, since getenv gives null for an unset variable
    // and a path cannot be built from null.
    const std::filesystem::path old = std::filesystem::path(std::getenv("VESSARO_TEST_DATA")) / "convert" / "Shapes.LIBHPJ";
    std::filesystem::create_directories(ProjectDirectory());
    const struct {
        bool existing;
        DialogResult replace;
        bool converted;
    } cases[] = {{false, DialogResult::Yes, true},
                 {true, DialogResult::Yes, true},
                 {true, DialogResult::No, false},
                 {true, DialogResult::Cancel, false}};
    int n = 0;
    for (const auto& c : cases) {
        // The counter gives the cases their own stems, A0 to A3, so a file left by one case is not
        // found by the next.
        const std::string name = ProjectDirectory() + "A" + std::to_string(n++);
        std::filesystem::copy_file(old, name + ".LibHPJ");
        // "mine" marks the user's own file, so its bytes tell later whether it was replaced. The
        // path is relative to the scratch folder, where P is the project directory.
        if (c.existing) scratch.Write("P/" + ExtractFileName(name) + ".Q4RProject", "mine");
        // The old file was opened before, so it is on the recent list.
        OpenRegistryKey(std::string(kRecentProjectsKey) + "\\" + kRecentProjectsGroup, true)
            ->WriteString("1", name + ".LibHPJ");
        // The value was written straight to the registry, so the window has to read the list again
        // to know about it. Value "1" is overwritten in each pass, which also drops the entry of
        // the case before.
        window->LoadRecentProjects();
        host.ExpectMessage(kConvertQuestion, DialogResult::Yes);
        // The second question comes only when the target exists. Case 0 therefore sees two
        // messages (convert, renamed), case 1 all three, and cases 2 and 3 stop after the replace
        // question.
        if (c.existing)
            host.ExpectMessage("The project file " + name +
                                   ".Q4RProject already exists. Do you want to replace it with the converted project?",
                               c.replace);
        if (c.converted)
            host.ExpectMessage("The old project has been renamed to: \r\n" + name + ".~LIBHPJ\r\n\r\nThe new project is: \r\n" +
                               name + ".Q4RProject");
        const std::string context = "existing " + std::to_string(c.existing) + ", answer " +
                                    std::to_string(static_cast<int>(c.replace));
        if (c.converted) {
            EXPECT_TRUE(window->LoadFile(name + ".LibHPJ")) << context;
            EXPECT_EQ(window->Caption(), "Vessaro 1.0  -  " + ExtractFileName(name) + ".Q4RProject") << context;
            EXPECT_NE(ReadFileBytes(name + ".Q4RProject"), "mine") << context;
            // The new project takes the place of the old .LibHPJ entry; if it were merely added,
            // the list would hold two names.
            EXPECT_EQ(window->RecentProjects(), std::vector<std::string>{name + ".Q4RProject"}) << context;
        } else {
            // No and Cancel have the same effect here: the load ends in EAbort and the existing
            // project keeps its bytes.
            EXPECT_THROW(window->LoadFile(name + ".LibHPJ"), EAbort) << context;
            EXPECT_EQ(ReadFileBytes(name + ".Q4RProject"), "mine") << context;
        }
        // Just one of the two names exists at the end. A conversion moves the .LibHPJ to .~LIBHPJ,
        // and a refusal leaves it where it was.
        EXPECT_EQ(std::filesystem::exists(name + ".LibHPJ"), !c.converted) << context;
        EXPECT_EQ(std::filesystem::exists(name + ".~LIBHPJ"), c.converted) << context;
    }
}

TEST_F(Projects, SavingAsksForAFileNameWhenThereIsNone) {
    const std::string file = Prepare({});
    const struct {
        bool untitled;
        // SaveProject asks only because an untitled project has no file name; SaveProjectAs asks
        // even for Lib, which has one.
        bool saveAs;
        bool accepted;
        const char* caption;
    } cases[] = {{true, false, false, "Vessaro 1.0"},
                 {true, false, true, "Vessaro 1.0  -  New.Q4RProject"},
                 {false, true, false, "Vessaro 1.0  -  *Lib.Q4RProject"},
                 {false, true, true, "Vessaro 1.0  -  New.Q4RProject"}};
    for (const auto& c : cases) {
        // The second case leaves New.Q4RProject behind. Without this removal the third case, which
        // is refused, would still find the file and fail the existence check.
        std::filesystem::remove(ProjectDirectory() + "New.Q4RProject");
        if (c.untitled)
            window->NewUntitledProject();
        else
            window->OpenProject(file);
        // With the flag set beforehand, its value afterwards tells a save (cleared) from a refusal
        // (still set).
        window->Project()->SetModified(true);
        // The scripted answer has no extension, yet New.Q4RProject is expected on disk, so the
        // save has to add it.
        host.ExpectDialog("Save Vessaro Project", c.accepted, ProjectDirectory() + "New");
        const std::string context = std::string(c.saveAs ? "save as" : "save") + (c.accepted ? ", accepted" : "");
        if (c.accepted)
            c.saveAs ? window->SaveProjectAs() : window->SaveProject();
        else
            EXPECT_THROW(c.saveAs ? window->SaveProjectAs() : window->SaveProject(), EAbort) << context;
        // A refused save leaves the star on Lib, while an untitled project shows the bare program
        // name even when modified.
        EXPECT_EQ(window->Caption(), c.caption) << context;
        EXPECT_EQ(window->IsProjectModified(), !c.accepted) << context;
        EXPECT_EQ(std::filesystem::exists(ProjectDirectory() + "New.Q4RProject"), c.accepted) << context;
        if (c.untitled && !c.accepted) EXPECT_EQ(window->Project()->GetProjectFileName()->GetName(), "") << context;
        // Clearing the flag lets the next pass create or open a project without a save question
        // that nobody scripted.
        window->Project()->SetModified(false);
    }
}

TEST_F(Projects, TheWindowSavesProjectsForTheOtherPartsAndOpensTheirDocuments) {
    EXPECT_EQ(GetMainWindowServices(), &*window);
    window->NewUntitledProject();
    // The dialog is queued before the directory is asked for, because GetProjectDirectory on an
    // unsaved project is what raises it.
    host.ExpectDialog("Save Vessaro Project", true, ProjectDirectory() + "Made.Q4RProject");
    std::filesystem::create_directories(ProjectDirectory());
    // Parts that need the project's directory have it saved first.
    EXPECT_EQ(window->Project()->GetProjectDirectory(), ProjectDirectory());
    EXPECT_TRUE(std::filesystem::exists(ProjectDirectory() + "Made.Q4RProject"));
    // Destroying the window must also withdraw what it registered globally, or the other parts
    // would go on using a window that is gone.
    window.reset();
    EXPECT_EQ(GetMainWindowServices(), nullptr);
    EXPECT_FALSE(SaveProjectAction());
}

TEST_F(Projects, OnlyAnOpenModifiedProjectIsOfferedToBeSaved) {
    const std::string file = Prepare({});
    // The bytes before any change are the yardstick for whether a case wrote the file.
    const std::string saved = scratch.Read("P/Lib.Q4RProject");
    enum class State { None, Unmodified, Modified };
    const struct {
        State state;
        // Ok is a filler for the cases that raise no question; it is not passed to the host there.
        DialogResult answer;
        bool stopped;
        bool modifiedAfter;
    } cases[] = {{State::None, DialogResult::Ok, false, false},
                 {State::Unmodified, DialogResult::Ok, false, false},
                 {State::Modified, DialogResult::No, false, true},
                 {State::Modified, DialogResult::Cancel, true, true},
                 {State::Modified, DialogResult::Yes, false, false}};
    for (const auto& c : cases) {
        // Each case starts without a project. The close asks nothing, as the previous pass cleared
        // the flag at its end.
        window->CloseProject();
        if (c.state != State::None) window->OpenProject(file);
        if (c.state == State::Modified) {
            // The new title makes a saved file differ from the first bytes, so the comparison
            // below can detect the write.
            window->Project()->SetTitle("Changed");
            window->Project()->SetModified(true);
            host.ExpectMessage("Save changes to project?", c.answer);
        }
        const std::string context = "state " + std::to_string(static_cast<int>(c.state)) + ", answer " +
                                    std::to_string(static_cast<int>(c.answer));
        if (c.stopped)
            EXPECT_THROW(window->AskSaveProject(), EAbort) << context;
        else
            window->AskSaveProject();
        // After No the project is still marked as modified: AskSaveProject lets the caller go on
        // but does not discard the changes itself.
        EXPECT_EQ(window->IsProjectModified(), c.modifiedAfter) << context;
        // Yes stands last in the table because it rewrites Lib.Q4RProject; a case after it would
        // no longer match the first bytes.
        EXPECT_EQ(scratch.Read("P/Lib.Q4RProject") != saved, c.answer == DialogResult::Yes) << context;
        if (window->IsProjectModified()) window->Project()->SetModified(false);
    }
}

// The save question comes before the new project is read: opening the open,
// changed file again reads what the Yes saved; a Cancel keeps it open.
TEST_F(Projects, OpeningAgainAsksToSaveBeforeReading) {
    const std::string file = Prepare({});
    window->OpenProject(file);
    window->Project()->SetTitle("Changed");
    window->Project()->SetModified(true);
    host.ExpectMessage("Save changes to project?", DialogResult::Cancel);
    EXPECT_THROW(window->OpenProject(file), EAbort);
    EXPECT_EQ(window->Project()->GetTitle(), "Changed");
    host.ExpectMessage("Save changes to project?", DialogResult::Yes);
    window->OpenProject(file);
    EXPECT_EQ(window->Project()->GetTitle(), "Changed");
    EXPECT_FALSE(window->IsProjectModified());
}

TEST_F(Projects, ClosingTakesTheProjectAndItsOutputsAway) {
    const std::string file = Prepare({});
    window->OpenProject(file);
    // Two outputs must be listed first, or the empty list after closing would prove nothing.
    ASSERT_EQ(window->OutputComboItems().size(), 2u);
    window->Project()->SetModified(true);
    host.ExpectMessage("Save changes to project?", DialogResult::Cancel);
    // Cancel has to stop the close before anything is released, so the project is still there for
    // the second attempt.
    EXPECT_THROW(window->CloseProject(), EAbort);
    EXPECT_TRUE(window->HasProject());
    host.ExpectMessage("Save changes to project?", DialogResult::No);
    EXPECT_TRUE(window->CloseProject());
    EXPECT_FALSE(window->HasProject());
    // The project must also be gone from the global accessor, not just from the window.
    EXPECT_FALSE(CurrentProject());
    EXPECT_TRUE(window->OutputComboItems().empty());
    EXPECT_EQ(window->Caption(), "Vessaro 1.0");
}

TEST_F(Projects, LoadFileOpensProjectsAndHandsOtherFilesToTheirEditors) {
    const std::string file = Prepare({});
    EXPECT_EQ(MessageOf([&] { window->LoadFile(ProjectDirectory() + "Gone.txt"); }),
              "File doesn't exist: " + ProjectDirectory() + "Gone.txt");
    EXPECT_TRUE(window->LoadFile(file));
    EXPECT_EQ(window->Caption(), "Vessaro 1.0  -  Lib.Q4RProject");
    EXPECT_EQ(window->RecentProjects(), std::vector<std::string>{file});
    // Dropped files open in the order they came.
    std::vector<std::string> dropped;
    // The names are neither in alphabetical order nor in reverse, so c, a, b can only come from
    // the order of the drop.
    for (const char* name : {"c.txt", "a.pas", "b.xml"}) dropped.push_back(scratch.Write(name, "text"));
    window->LoadFiles(dropped);
    // Documents are listed without their extension.
    EXPECT_EQ(OpenDocuments(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(editorLog, (std::vector<std::string>{"loaded c", "loaded a", "loaded b"}));
    EXPECT_EQ(window->Caption(), "Vessaro 1.0  -  Lib.Q4RProject");
}

TEST_F(Projects, TheCaptionMarksUnsavedChangesOfTheProject) {
    ASSERT_TRUE(window->LoadFile(Prepare({})));
    EXPECT_EQ(window->Caption(), "Vessaro 1.0  -  Lib.Q4RProject");
    // No refresh is called between this line and the check, so setting the flag has to update the
    // caption by itself.
    window->Project()->SetModified(true);
    EXPECT_EQ(window->Caption(), "Vessaro 1.0  -  *Lib.Q4RProject");
    window->SaveProject();
    EXPECT_FALSE(window->IsProjectModified());
    EXPECT_EQ(window->Caption(), "Vessaro 1.0  -  Lib.Q4RProject");
}

TEST_F(Projects, TheCommandLineProjectIsOpenedAndAMissingOneShown) {
    const std::string file = Prepare({});
    // The argument is just X, while the message names X.Q4RProject: the extension is added before
    // the file is looked for.
    host.ExpectMessage("Unable to find project: " + ProjectDirectory() + "X.Q4RProject");
    EXPECT_FALSE(window->OpenCommandLineProject({ProjectDirectory() + "X"}));
    EXPECT_FALSE(window->HasProject());
    // An empty command line and a .txt argument return false without a message, so none is queued
    // for them.
    EXPECT_FALSE(window->OpenCommandLineProject({}));
    EXPECT_FALSE(window->OpenCommandLineProject({ProjectDirectory() + "notes.txt"}));
    // Stripping the extension gives P/Lib, which has to be completed to Lib.Q4RProject to be
    // found.
    EXPECT_TRUE(window->OpenCommandLineProject({ChangeFileExt(file, "")}));
    EXPECT_EQ(window->Caption(), "Vessaro 1.0  -  Lib.Q4RProject");
}

TEST_F(Projects, BrowsingForADirectoryChangesThePathOnlyWhenConfirmed) {
    for (const bool accepted : {false, true}) {
        std::string path = "/start";
        host.ExpectDialog("", accepted, "/chosen");
        // The path goes in as the start value and comes back as the choice; on a refusal the
        // caller's "/start" must survive, although the dialog was scripted with "/chosen".
        EXPECT_EQ(Q4RGlobals().BrowseForDirectory(path, "Pick the folder"), accepted);
        EXPECT_EQ(path, accepted ? "/chosen" : "/start");
    }
}

}  // namespace
