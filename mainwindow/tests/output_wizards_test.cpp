// New outputs: the engine chooser's rows, the wizard registry and the
// help-project output wizard run through a scripted form.

#include <gtest/gtest.h>

#include "framework/components/component_interfaces.h"
#include "mainwindow/base/output_wizards.h"
#include "mainwindow/wizards/help_project_output_wizard.h"
#include "mainwindow/tests/wizard_fixture.h"
#include "project/output_interfaces.h"
#include "project/outputs/engine_settings_interfaces.h"

namespace vessaro {
namespace {

using testing_support::WizardFixture;

// Answers the form as a test says, after recording what it showed.
class ScriptedForm final : public NewOutputWizardFormRunner {
public:
    // Takes one answer off the front of the list per showing, so a wizard that shows its form
    // twice needs two answers.
    bool RunModal(NewOutputWizardForm& form) override {
        // The copy is taken before the answer is filled in, so a test sees what the wizard offered
        // and not what was chosen.
        shown.push_back(form);
        // An unscripted showing counts as a cancel, which also ends a wizard that keeps showing
        // its form.
        if (answers.empty()) return false;
        // Copied and not referenced, since the erase on the next line would leave a reference
        // dangling.
        const auto answer = answers.front();
        answers.erase(answers.begin());
        if (!answer.ok) return false;
        form.outputName = answer.name;
        form.selected = answer.selected;
        return true;
    }
    struct Answer {
        bool ok;
        std::string name;
        // Index into the form's list of templates.
        int selected = 0;
    };
    std::vector<Answer> answers;
    std::vector<NewOutputWizardForm> shown;
};

// Installs the scripted form for each test and provides two HPJ templates, of which only Standard
// has a description. The project gets its title and is saved before any wizard runs.
class OutputWizards : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        InstallNewOutputWizardForm(form);
        Put("Templates/HPJ/Standard.HPJ", "TITLE=[#Title]\n[FILES]\n[@Files]\n");
        Put("Templates/HPJ/Desc/Standard.htm", "<p>the standard one</p>");
        Put("Templates/HPJ/Brief.HPJ", "HLP=[#Name].hlp\n");
        project->SetTitle("Shapes library");
        std::filesystem::create_directories(ProjectDirectory());
        project->Save();
    }
    void TearDown() override {
        // The runner is installed globally, so it is taken out again before the base fixture is
        // torn down.
        InstallNewOutputWizardForm(nullptr);
        WizardFixture::TearDown();
    }
    std::shared_ptr<ScriptedForm> form = std::make_shared<ScriptedForm>();
};

TEST_F(OutputWizards, WinHelpHasAWizardAndPlainHtmlNone) {
    const IntfPtr<IQ4ROutput> winHelp = Add("Help", "WinHelp");
    const IntfPtr<IQ4ROutput> plain = Add("Pages", "PlainHTML");
    const IntfPtr<IQ4ROutput> htmlHelp = Add("Chm", "HTMLHelp");
    EXPECT_TRUE(FindNewOutputWizard(Registry(), *winHelp));
    EXPECT_TRUE(FindNewOutputWizard(Registry(), *htmlHelp));
    EXPECT_FALSE(FindNewOutputWizard(Registry(), *plain));
    // An output without a wizard counts as done: the run returns true and no form is shown.
    EXPECT_TRUE(RunNewOutputWizard(Registry(), project.get(), plain.get(), true));
    EXPECT_TRUE(form->shown.empty());
    EXPECT_EQ(plain->GetName(), "Pages");
}

TEST_F(OutputWizards, OkRenamesTheOutputAndWritesItsHelpProjectFile) {
    const IntfPtr<IQ4ROutput> output = Add("Help", "WinHelp");
    // Index 1 is Standard, because the templates are offered sorted as Brief, Standard.
    form->answers.push_back({true, "Manual", 1});
    EXPECT_TRUE(RunNewOutputWizard(Registry(), project.get(), output.get(), true));
    ASSERT_EQ(form->shown.size(), 1u);
    const NewOutputWizardForm& shown = form->shown.front();
    EXPECT_EQ(shown.extensionLabel, ".HPJ");
    EXPECT_EQ(shown.prompt, "Please select a template for the HPJ file (listed to the left).");
    EXPECT_EQ(shown.outputName, "Help");
    EXPECT_EQ(shown.fileStem, "Lib");
    EXPECT_EQ(shown.templates, (std::vector<std::string>{"Brief", "Standard"}));
    EXPECT_EQ(shown.selected, 0);
    // The description comes back with a CR LF added at its end, whereas the content of a template
    // is given unchanged.
    EXPECT_EQ(shown.description("Standard"), "<p>the standard one</p>\r\n");
    EXPECT_EQ(shown.description("Brief"), "");
    EXPECT_EQ(shown.content("Brief"), "HLP=[#Name].hlp\n");

    EXPECT_EQ(output->GetName(), "Manual");
    // The folder follows the new output name, Manual, while the file keeps the project's stem,
    // Lib.
    const std::string file = ProjectDirectory() + "Manual/Lib.HPJ";
    EXPECT_EQ(ReadFileBytes(file), "TITLE=Shapes library\r\n[FILES]\r\n\r\n");
    // The engine settings must point to the file just written, so the path is checked there as
    // well as on disk.
    const IntfPtr<IQ4ROutputEngineSettings_HelpFile> settings =
        Supports<IQ4ROutputEngineSettings_HelpFile>(output->GetEngineSettings().get());
    EXPECT_EQ(settings->GetHelpProjectFileName(), file);
}

TEST_F(OutputWizards, CancelKeepsTheFirstNameAndWritesNothing) {
    const IntfPtr<IQ4ROutput> output = Add("Help", "WinHelp");
    form->answers.push_back({false, ""});
    EXPECT_FALSE(RunNewOutputWizard(Registry(), project.get(), output.get(), true));
    EXPECT_EQ(output->GetName(), "Help");
    EXPECT_FALSE(std::filesystem::exists(ProjectDirectory() + "Help"));
    // Cancelling the wizard does not remove the output; it stays in the project's list under its
    // first name.
    EXPECT_EQ(outputs->GetCount(), 1);
}

TEST_F(OutputWizards, AnExistingHelpProjectFileIsKeptUnlessTheUserSaysYes) {
    const IntfPtr<IQ4ROutput> output = Add("Help", "WinHelp");
    const std::string file = Put("P/Help/Lib.HPJ", "mine");
    const std::string question = "This file already exists:\r\n\r\n" + file + "\r\n\r\nReplace it?";
    // No: the form shows again; then Cancel.
    host.ExpectMessage(question, DialogResult::No);
    // A No leads back to the form, so a second answer is needed to leave it: {false, ""} cancels.
    form->answers = {{true, "Help", 0}, {false, ""}};
    EXPECT_FALSE(RunNewOutputWizard(Registry(), project.get(), output.get(), true));
    EXPECT_EQ(form->shown.size(), 2u);
    EXPECT_EQ(ReadFileBytes(file), "mine");
    // Yes replaces it.
    host.ExpectMessage(question, DialogResult::Yes);
    form->answers = {{true, "Help", 0}};
    EXPECT_TRUE(RunNewOutputWizard(Registry(), project.get(), output.get(), true));
    // Index 0 is Brief, whose "HLP=[#Name].hlp" becomes "HLP=Lib.hlp" with the project's stem.
    EXPECT_EQ(ReadFileBytes(file), "HLP=Lib.hlp\r\n");
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
}

TEST_F(OutputWizards, TheChooserListsEveryEngineButUnknownWithItsPictureWhenThereIsOne) {
    // Stands in for the image list: two engines have a picture, and -1 means there is none, as for
    // PlainHTML.
    const std::vector<OutputEngineRow> rows = OutputEngineRows(Registry(), [](const std::string& image) {
        return image == "Explorer/WinHelp" ? 4 : image == "Explorer/HTMLHelp" ? 7 : -1;
    });
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].engine, "WinHelp");
    EXPECT_EQ(rows[0].imageIndex, 4);
    EXPECT_EQ(rows[0].format, "WinHelp");
    EXPECT_EQ(rows[1].engine, "PlainHTML");
    EXPECT_EQ(rows[1].imageIndex, -1);
    EXPECT_EQ(rows[2].engine, "HTMLHelp");
    EXPECT_EQ(rows[2].imageIndex, 7);
    // An empty lookup function is allowed and must not be called; the rows then have no picture.
    for (const OutputEngineRow& row : OutputEngineRows(Registry(), {})) EXPECT_EQ(row.imageIndex, -1);
}

// Answers the chooser with a fixed row and shows nothing; -1 plays the cancel.
class ChoosingRow final : public OutputEngineChooserRunner {
public:
    explicit ChoosingRow(int row) : row_(row) {}
    int RunModal(const std::vector<OutputEngineRow>&) override { return row_; }

private:
    int row_;
};

TEST_F(OutputWizards, TheChosenRowGivesItsEngineAndCancelNone) {
    // Row 2 is HTMLHelp in the order the chooser lists the engines, so a change of that order also
    // changes the result here.
    InstallOutputEngineChooser(std::make_shared<ChoosingRow>(2));
    const IntfPtr<IQ4XComponent> chosen = SelectOutputEngine(Registry());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->GetName(), "HTMLHelp");
    InstallOutputEngineChooser(std::make_shared<ChoosingRow>(-1));
    EXPECT_FALSE(SelectOutputEngine(Registry()));
    // The fixture's TearDown removes only the wizard form, so the chooser has to be taken out
    // here.
    InstallOutputEngineChooser(nullptr);
}

}  // namespace
}  // namespace vessaro
