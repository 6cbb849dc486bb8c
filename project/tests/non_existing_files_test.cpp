/*
 * Checks how source files that a project lists but the disk lacks are found and taken out of the
 * project. The fixture lists four files of which two are missing, and the tests call
 * CheckNonExistingProjectFiles either in batch mode, which removes them with warnings, or
 * interactively, which goes to the registered window or, without one, to a question of the host.
 * The result is true after a removal and false when nothing was missing, and a refusal ends in
 * EAbort. The window and the host's answer are global state, so they are reset after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/logger.h"
#include "project/checks/non_existing_files.h"
#include "project/project_delphi.h"
#include "project/tests/project_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

class WarningLogger : public TqsLogger {
public:
    void LogUserWarning(const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> warnings;
};

// A window that records what it was shown and presses the buttons given.
class ScriptedView : public IqsNonExistingFilesView {
public:
    explicit ScriptedView(bool copy, bool remove) : copy_(copy), remove_(remove) {}
    void ShowModal(TNonExistingFilesDialogModel& model) override {
        // Recorded before a button is pressed, so it holds the list as the window was opened with,
        // whatever RemoveFiles does to the model.
        shown = model.Files();
        if (copy_) model.CopyListToClipboard();
        if (remove_) model.RemoveFiles();
    }
    std::vector<std::string> shown;

private:
    bool copy_;
    bool remove_;
};

class NonExistingFiles : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        NameProjectFile();
        TQ4RSourceDirectory& directory = *project->Delphi().SourceDirectories().AddNew();
        directory.GetSourceDir()->SetName(files.Path() + "/Src");
        for (const char* name : {"Here.pas", "Gone.pas", "Case.pas", "Lost.pas"}) directory.AddFile(name);
        Touch("Src/Here.pas");
        // Listed as Case.pas but written in capitals, so a comparison that minds letter case would
        // wrongly count it as missing.
        Touch("Src/CASE.PAS");
        // Cleared last, so that a modified project in a test can only come from the check itself.
        project->SetModified(false);
    }
    void TearDown() override {
        // The registered view is a local of the test body and is gone by now; the next test must
        // not find a pointer to it.
        SetNonExistingFilesView(nullptr);
        HeadlessHost().SetAnswer(HeadlessAnswer::Affirmative);
        ProjectFixture::TearDown();
    }
    std::string Source(const std::string& name) const { return files.Path() + "/Src/" + name; }
    // In the order in which SetUp added them, which the tests also expect of the dialog list and
    // of the warnings.
    std::vector<std::string> Missing() const { return {Source("Gone.pas"), Source("Lost.pas")}; }
};

}  // namespace

TEST_F(NonExistingFiles, NothingMissingShowsNothing) {
    project->Delphi().RemoveSourceFile(Source("Gone.pas"));
    project->Delphi().RemoveSourceFile(Source("Lost.pas"));
    project->SetModified(false);
    // This view would remove files if it were opened, so a needless dialog would leave traces.
    ScriptedView view(false, true);
    SetNonExistingFilesView(&view);
    // A file present in another letter case is not missing.
    EXPECT_FALSE(CheckNonExistingProjectFiles(project.get(), true));
    EXPECT_TRUE(view.shown.empty());
    EXPECT_FALSE(project->GetModified());
}

TEST_F(NonExistingFiles, BatchRemovesEachMissingFileWithAWarning) {
    WarningLogger logger;
    LoggerScope scope(logger);
    EXPECT_TRUE(CheckNonExistingProjectFiles(project.get(), false));
    EXPECT_EQ(project->Delphi().GetSourceFileCount(), 2);
    EXPECT_TRUE(project->GetModified());
    // Fatal on a mismatch, because the loop below indexes both warnings.
    ASSERT_EQ(logger.warnings.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_NE(logger.warnings[i].find(Missing()[i]), std::string::npos);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(FindNonExistingProjectFiles(*project).empty());
}

TEST_F(NonExistingFiles, AMissingFileIsRemovedHoweverItsNameIsSpelt) {
    TQ4RSourceDirectory& directory = project->Delphi().SourceDirectories().Directory(0);
    // An absolute path, a step to the parent folder, a doubled slash and a leading dot: forms
    // where a path put together from folder and name may differ from the listed entry.
    const char* spellings[] = {"/nonexistent/Evil.pas", "../Up/Evil.pas", "Sub//Evil.pas", "./Evil.pas"};
    for (const char* spelling : spellings) {
        directory.AddFile(spelling);
        ScriptedView view(false, true);
        SetNonExistingFilesView(&view);
        for (const bool interactive : {false, true}) {
            // The batch round has just removed the entry, so it is added again for the interactive
            // round.
            if (interactive) directory.AddFile(spelling);
            WarningLogger logger;
            LoggerScope scope(logger);
            EXPECT_TRUE(CheckNonExistingProjectFiles(project.get(), interactive)) << spelling;
            EXPECT_FALSE(directory.ContainsFile(spelling)) << spelling << ' ' << interactive;
            // The very first round also has to clear Gone.pas and Lost.pas; later rounds have only
            // the odd spelling to remove.
            EXPECT_TRUE(FindNonExistingProjectFiles(*project).empty()) << spelling << ' ' << interactive;
            EXPECT_TRUE(directory.ContainsFile("Here.pas"));
        }
    }
}

TEST_F(NonExistingFiles, TheDialogListsTheFilesAndRemovesThem) {
    ScriptedView view(false, true);
    SetNonExistingFilesView(&view);
    EXPECT_TRUE(CheckNonExistingProjectFiles(project.get(), true));
    EXPECT_EQ(view.shown, Missing());
    EXPECT_EQ(project->Delphi().GetSourceFileCount(), 2);
    EXPECT_TRUE(project->GetModified());
}

TEST_F(NonExistingFiles, LeavingTheDialogWithoutRemovingStopsSilently) {
    ScriptedView view(true, false);
    SetNonExistingFilesView(&view);
    EXPECT_THROW(CheckNonExistingProjectFiles(project.get(), true), EAbort);
    // Each path ends with CR LF, the last one included.
    EXPECT_EQ(HeadlessHost().Clipboard(), Source("Gone.pas") + "\r\n" + Source("Lost.pas") + "\r\n");
    EXPECT_EQ(project->Delphi().GetSourceFileCount(), 4);
    EXPECT_FALSE(project->GetModified());
}

TEST_F(NonExistingFiles, WithoutAWindowTheHostIsAsked) {
    HeadlessHost().SetAnswer(HeadlessAnswer::Negative);
    EXPECT_THROW(CheckNonExistingProjectFiles(project.get(), true), EAbort);
    EXPECT_EQ(project->Delphi().GetSourceFileCount(), 4);
    // Two files are missing but only one question is asked, and its text names the second file
    // too.
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find(Source("Lost.pas")), std::string::npos);

    // The refusal left all four entries in place, so the same project can be checked again, and
    // now 4 - 2 = 2 remain.
    HeadlessHost().SetAnswer(HeadlessAnswer::Affirmative);
    EXPECT_TRUE(CheckNonExistingProjectFiles(project.get(), true));
    EXPECT_EQ(project->Delphi().GetSourceFileCount(), 2);
}

TEST_F(NonExistingFiles, ANilProjectIsAnInternalError) {
    EXPECT_THROW(CheckNonExistingProjectFiles(nullptr, false), EAssertionFailed);
}
