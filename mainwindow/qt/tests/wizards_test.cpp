// The path editor and the new-project wizards driven through their widgets:
// where the folder dialog starts, Cancel and the keys; the library wizard
// filled page by page and opened in the main window; Cancel writing
// nothing; an existing project file kept when the user says No; the Help
// button opening the manual's page on new projects.

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>

#include "foundation/files/file_io.h"
#include "foundation/tests/recording_opener.h"
#include "framework/properties/global_settings.h"
#include "gtest/gtest.h"
#include "mainwindow/base/fancy_dialogs.h"
#include "mainwindow/qt/new_project_wizards.h"
#include "mainwindow/qt/path_edit.h"
#include "mainwindow/qt/tests/main_window_fixture.h"
#include "mainwindow/qt/wizard_dialogs.h"
#include "mainwindow/qt/output_combo.h"
#include "project/outputs/outputs.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"

namespace vessaro {
namespace {

using namespace testing_support;

// Records the folder each run starts at and answers as told.
class RecordingPathDialog final : public TqsFancyPathDialog {
public:
    // The folder argument comes in as the starting point and goes out as the answer. When accept
    // is false it is left as it came, so a text that changes after Cancel was changed by the
    // editor.
    bool Execute(const std::string&, const std::string&, std::string& folder) override {
        starts.push_back(folder);
        if (accept) folder = answer;
        return accept;
    }
    std::vector<std::string> starts;
    bool accept = true;
    std::string answer = "/chosen";
};

// Each case gives the text typed, the answer of the dialog, the folder it must start at, the text
// left afterwards and the number of AfterSelection calls. Two blanks count as no text: the dialog
// starts at /suggested, its answer /chosen replaces the blanks, and one selection is reported.
TEST(PathEdit, TheDialogStartsAtTheTextOrTheSuggestionAndCancelChangesNothing) {
    const struct {
        const char* text;
        bool accept;
        const char* start;
        const char* after;
        int selections;
    } cases[] = {{"", true, "/suggested", "/chosen", 1},
                 {"  ", true, "/suggested", "/chosen", 1},
                 {"/mine", true, "/mine", "/chosen", 1},
                 {"/mine", false, "/mine", "/mine", 0},
                 {"", false, "/suggested", "", 0}};
    for (const auto& c : cases) {
        // Declared before the edit, so it is destroyed after the editor that holds its address.
        RecordingPathDialog dialog;
        dialog.accept = c.accept;
        auto editor = std::make_unique<TqsFancyPathEditor>("txtPath", &dialog);
        // The handlers are set before the editor is moved into the TPathEdit, since the local
        // pointer is null afterwards.
        editor->OnSuggest = [](TqsCustomPathEditor&, std::string& s) { s = "/suggested"; };
        int selections = 0;
        editor->AfterSelection = [&](TqsCustomPathEditor&) { ++selections; };
        TPathEdit edit(std::move(editor));
        edit.show();
        QTest::keyClicks(edit.LineEdit(), QString::fromLatin1(c.text));
        QTest::mouseClick(edit.Button(), Qt::LeftButton);
        // An assertion that stops the test, because the next line reads the first element.
        ASSERT_EQ(dialog.starts.size(), 1u) << c.text;
        EXPECT_EQ(dialog.starts[0], c.start) << c.text;
        // The line edit and the editor behind it each give the text, and both must agree after the
        // dialog closes.
        EXPECT_EQ(edit.LineEdit()->text().toStdString(), c.after) << c.text;
        EXPECT_EQ(edit.Editor().Text(), c.after) << c.text;
        EXPECT_EQ(selections, c.selections) << c.text;
    }
}

// With the custom style and no handler of its own, a click on the button reaches neither the path
// dialog nor AfterSelection, and the text stays.
TEST(PathEdit, ACustomEditorWithoutHandlerDoesNothing) {
    RecordingPathDialog dialog;
    auto editor = std::make_unique<TqsFancyPathEditor>("txtPath", &dialog);
    editor->SetStyle(TqsPathEditorStyle::_Custom);
    EXPECT_EQ(editor->GlyphName(), "QS_BMP_BROWSE_FOLDERS");
    int selections = 0;
    editor->AfterSelection = [&](TqsCustomPathEditor&) { ++selections; };
    TPathEdit edit(std::move(editor));
    edit.SetText(QStringLiteral("/mine"));
    QTest::mouseClick(edit.Button(), Qt::LeftButton);
    EXPECT_TRUE(dialog.starts.empty());
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(edit.Text(), "/mine");
}

// Return is the main key and Enter the one on the keypad, so both are tried with Ctrl. The text is
// typed first, so a key that opened the dialog but also edited the line would show up as a changed
// text.
TEST(PathEdit, CtrlEnterAndAltDownOpenTheDialogAndTypeNothing) {
    const std::pair<Qt::Key, Qt::KeyboardModifier> keys[] = {{Qt::Key_Return, Qt::ControlModifier},
                                                             {Qt::Key_Enter, Qt::ControlModifier},
                                                             {Qt::Key_Down, Qt::AltModifier}};
    for (const auto& [key, modifier] : keys) {
        RecordingPathDialog dialog;
        // The dialog refuses, so its answer cannot hide a change made by the key itself.
        dialog.accept = false;
        TPathEdit edit(std::make_unique<TqsFancyPathEditor>("txtPath", &dialog));
        edit.show();
        QTest::keyClicks(edit.LineEdit(), QStringLiteral("/mine"));
        QTest::keyClick(edit.LineEdit(), key, modifier);
        // Comparing the whole list also proves that one key press opens the dialog just once.
        EXPECT_EQ(dialog.starts, std::vector<std::string>{"/mine"}) << key;
        EXPECT_EQ(edit.Text(), "/mine") << key;
    }
}

// An editor built without a dialog throws when its button is clicked, and the message carries the
// editor's name so that the faulty form field can be found.
TEST(PathEdit, WithoutADialogBrowsingIsRefusedByName) {
    TqsFancyPathEditor directory("txtDocPath");
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the message and throws again, because EXPECT_THROW must
                // still see the exception leave the block.
                directory.ButtonClick();
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), "PathEditor: txtDocPath must be assigned a path dialog!");
                throw;
            }
        },
        Exception);
    TqsFancyFileNameEditor file("txtDPRFilename");
    EXPECT_THROW(file.ButtonClick(), Exception);
}

// Gives each wizard test a scratch folder with one topic-file template, a library of one unit, and
// an empty folder New for the project.
class Wizards : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        DefineGlobalSettings(*ThePropertySystem());
        // Points the template lookup at the scratch folder, so the lists do not depend on what is
        // installed on the machine.
        VessaroSettings().SetGlobalProperty("TemplatesDir", scratch.File("Templates"));
        std::filesystem::create_directories(scratch.File("Templates/Topicfiles"));
        scratch.Write("Templates/Topicfiles/Standard.topics", "<!DOCTYPE QSHelpSource>\n<QSHelpSource/>\n");
        // The library lies beside New and not inside it, which is what makes its path absolute in
        // the project written.
        std::filesystem::create_directories(scratch.File("src/lib"));
        scratch.Write("src/lib/Circles.pas", "unit Circles; interface implementation end.");
        // Left empty here: the Cancel test takes a single entry in it as proof that something was
        // written.
        std::filesystem::create_directories(scratch.File("New"));
    }
    // Checked before the base class tears down. The message after the macro is evaluated only on
    // failure, so front() is not called on an empty list.
    void TearDown() override {
        EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
        MainWindowFixture::TearDown();
    }
    // Clicks a wizard button as a user could, then lets pending events run so that the next page
    // is up before the caller goes on. The assertion returns from this function only; the calling
    // test continues after a failure.
    static void Click(QWizard& wizard, QWizard::WizardButton which) {
        QAbstractButton* button = wizard.button(which);
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << which;
        QTest::mouseClick(button, Qt::LeftButton);
        LetEventsRun();
    }
    // Fills the library wizard's first two pages; the library directory is
    // chosen in the folder dialog, or typed. Either way the documentation
    // directory gets its default inside the project's folder.
    void FillLibraryPages(TNewLibraryProjectWizard& wizard, bool typed = false) {
        QTest::keyClicks(wizard.Company(), "Harbour Docs");
        QTest::keyClicks(wizard.LibraryTitle(), "Shapes Lib");
        // Return in the title field fills the stem from the title, with the blank turned into an
        // underscore: "Shapes Lib" gives "Shapes_Lib".
        QTest::keyClick(wizard.LibraryTitle(), Qt::Key_Return);
        EXPECT_EQ(wizard.Stem()->text(), "Shapes_Lib");
        // The title and stem are not enough; Next stays disabled while the project directory is
        // empty.
        EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled());
        QTest::keyClicks(wizard.ProjectDirectory()->LineEdit(), QString::fromStdString(scratch.File("New")));
        Click(wizard, QWizard::NextButton);
        // The second page starts incomplete too, until a library directory is given.
        EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled());
        if (typed) {
            QTest::keyClicks(wizard.LibraryDirectory()->LineEdit(), QString::fromStdString(scratch.File("src/lib")));
        } else {
            // The answer is queued before the click, because the click opens the dialog and needs
            // the answer at once.
            host.ExpectDialog("", true, scratch.File("src/lib"));
            QTest::mouseClick(wizard.LibraryDirectory()->Button(), Qt::LeftButton);
            // After browsing, the default is there immediately. For a typed path it is checked
            // only once Next has been clicked.
            EXPECT_EQ(wizard.DocDirectory()->Text().toStdString(), scratch.File("New/DeveloperDoc"));
        }
        Click(wizard, QWizard::NextButton);
        EXPECT_EQ(wizard.DocDirectory()->Text().toStdString(), scratch.File("New/DeveloperDoc"));
    }
};

// The project opens with its names: inside its folder relative to it, the
// library directory outside as its absolute path.
TEST_F(Wizards, TheLibraryWizardWritesItsProjectWhichOpensInTheMainWindow) {
    // Both rounds must give the same project, whichever way the library directory was entered.
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "browsed");
        // The second round would otherwise meet the project file of the first, and an existing
        // file makes a wizard ask before replacing it. Removing a file that is not there, as in
        // the first round, is no error.
        for (const char* made : {"New/Shapes_Lib.Q4RProject", "New/Shapes_Lib.topics"})
            std::filesystem::remove(scratch.File(made));
        TNewLibraryProjectWizard wizard(TemplateManager(),
                                        [this](const std::string& file) { controller->LoadFile(file); });
        wizard.show();
        LetEventsRun();
        FillLibraryPages(wizard, typed);
        // Row 1 is selected next, so the count must hold first. Only one entry comes from the
        // template file written in SetUp, and it stands second.
        ASSERT_EQ(wizard.TemplateList()->count(), 2);
        wizard.TemplateList()->setCurrentRow(1);
        EXPECT_EQ(wizard.Pages().Values.templateName, "Standard");
        Click(wizard, QWizard::FinishButton);
        EXPECT_FALSE(wizard.isVisible());
        const std::string projectFile = scratch.File("New/Shapes_Lib.Q4RProject");
        // Stops here if nothing was loaded, since the lines below all go through the project.
        ASSERT_TRUE(controller->HasProject());
        EXPECT_EQ(controller->Project()->GetProjectFileName()->GetName(), projectFile);
        EXPECT_EQ(controller->Project()->GetTitle(), "Shapes Lib");
        EXPECT_EQ(controller->Project()->GetMasterTopicFile()->GetName(), "Shapes_Lib.topics");
        TQ4RSourceDirectory& directory = controller->Project()->Delphi().SourceDirectories().Directory(0);
        EXPECT_EQ(directory.GetSourceDir()->GetName(), scratch.File("src/lib"));
        EXPECT_EQ(directory.GetDocDir()->GetName(), "DeveloperDoc");
        // The one file is Circles.pas, found in the library directory.
        EXPECT_EQ(directory.GetFiles()->GetCount(), 1);
        EXPECT_EQ(controller->Caption(), "Vessaro 1.0  -  Shapes_Lib.Q4RProject");
        // Without this the project of the first round would still be open, and the second round
        // could pass HasProject without loading anything.
        controller->CloseProject();
    }
}

TEST_F(Wizards, CancelOnAnyPageWritesNothing) {
    // Counts the pages completed before Cancel: 0 cancels on the first page, 1 on the second and 2
    // on the third. The two blocks below add up, so 2 runs both.
    for (int pagesDone = 0; pagesDone < 3; ++pagesDone) {
        TNewLibraryProjectWizard wizard(TemplateManager(), [](const std::string&) { FAIL() << "opened"; });
        wizard.show();
        LetEventsRun();
        if (pagesDone > 0) {
            QTest::keyClicks(wizard.LibraryTitle(), "Shapes");
            // No Return is pressed in the title here, so the stem is typed on its own.
            QTest::keyClicks(wizard.Stem(), "Shapes");
            QTest::keyClicks(wizard.ProjectDirectory()->LineEdit(), QString::fromStdString(scratch.File("New")));
            Click(wizard, QWizard::NextButton);
        }
        if (pagesDone > 1) {
            QTest::keyClicks(wizard.LibraryDirectory()->LineEdit(), QString::fromStdString(scratch.File("src/lib")));
            Click(wizard, QWizard::NextButton);
        }
        Click(wizard, QWizard::CancelButton);
        EXPECT_FALSE(wizard.isVisible());
        EXPECT_TRUE(std::filesystem::is_empty(scratch.File("New"))) << pagesDone;
    }
}

TEST_F(Wizards, AnExistingProjectFileIsKeptWhenTheUserSaysNoAndTheWizardStaysOpen) {
    // The content is a marker; reading it back unchanged at the end proves that the file was not
    // rewritten.
    const std::string projectFile = scratch.Write("New/Tides.Q4RProject", "mine");
    bool opened = false;
    TNewHelpProjectWizard wizard(TemplateManager(), [&](const std::string&) { opened = true; });
    wizard.show();
    LetEventsRun();
    // A name with a dot in it is refused as "Tides.x". Two backspaces take away the x and the dot,
    // leaving "Tides", and Next works again.
    QTest::keyClicks(wizard.ExeName(), "Tides.x");
    EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled());
    QTest::keyClick(wizard.ExeName(), Qt::Key_Backspace);
    QTest::keyClick(wizard.ExeName(), Qt::Key_Backspace);
    Click(wizard, QWizard::NextButton);
    ASSERT_EQ(wizard.TemplateList()->count(), 2);
    Click(wizard, QWizard::NextButton);
    // Folder and name together give New/Tides.Q4RProject, the file that already exists.
    QTest::keyClicks(wizard.OutputPath()->LineEdit(), QString::fromStdString(scratch.File("New")));
    // Queued before Finish, which asks the question while the click is being handled.
    host.ExpectMessage("This file already exists:\r\n\r\n" + projectFile + "\r\n\r\nReplace it?", DialogResult::No);
    Click(wizard, QWizard::FinishButton);
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_FALSE(opened);
    EXPECT_EQ(ReadFileBytes(projectFile), "mine");
    // No must come before any side effect, so the images folder is not made either.
    EXPECT_FALSE(std::filesystem::exists(scratch.File("New/images")));
}

TEST_F(Wizards, TheChooserShowsEveryRowAndADoubleClickChooses) {
    // An image index of -1 stands for a row without a picture.
    const std::vector<OutputEngineRow> rows{{-1, "WinHelp", "WinHelp", "Help files", "WinHelp"},
                                            {-1, "Plain HTML", "PlainHTML", "Pages", "PlainHTML"}};
    TSelectOutputEngineDialog dialog(rows);
    dialog.show();
    ASSERT_EQ(dialog.Grid()->topLevelItemCount(), 2);
    EXPECT_TRUE(dialog.Grid()->isColumnHidden(4));
    QTreeWidgetItem* second = dialog.Grid()->topLevelItem(1);
    EXPECT_EQ(second->text(1), "Plain HTML");
    // The rectangle is in viewport coordinates, so the mouse events go to the viewport and not to
    // the tree widget.
    const QRect place = dialog.Grid()->visualItemRect(second);
    QTest::mouseClick(dialog.Grid()->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(dialog.Grid()->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The dialog starts on row 0, so a result of 1 shows that the mouse moved the choice.
    EXPECT_EQ(dialog.Chosen(), 1);
}

// Each wizard of File > New opens the manual's page on new projects from
// its Help button.
TEST_F(Wizards, TheHelpButtonOpensTheManualsPageOnNewProjects) {
    RecordingOpener opener(scratch.File(""));
    std::filesystem::create_directories(scratch.File("program/manual"));
    const std::string page = scratch.Write("program/manual/getting-started.html", "<html>Getting started</html>");
    QMenu* newMenu = window->FileMenu()->findChild<QMenu*>(QStringLiteral("NewMenu"));
    ASSERT_TRUE(newMenu);
    for (QAction* item : newMenu->actions()) {
        SCOPED_TRACE(item->text().toStdString());
        bool helped = false;
        // Triggering the item does not return until the modal wizard is closed, so the work on the
        // wizard is queued beforehand and runs inside its event loop. The captured locals are
        // still alive then.
        QTimer::singleShot(0, [&] {
            auto* wizard = qobject_cast<QWizard*>(QApplication::activeModalWidget());
            ASSERT_TRUE(wizard);
            QTest::mouseClick(wizard->button(QWizard::HelpButton), Qt::LeftButton);
            helped = true;
            // Ends the modal loop; without it the trigger below would not return.
            wizard->reject();
        });
        item->trigger();
        // Catches the case where the queued step stopped early because no wizard was active.
        EXPECT_TRUE(helped);
        EXPECT_EQ(opener.Opened(), std::vector<std::string>{page});
    }
}

// After File > New the toolbar's list is the new project's: without the
// outputs of the project before while the first output's wizard runs, then
// with the output that wizard added, chosen as the default.
TEST_F(Wizards, AfterFileNewTheToolbarListsTheNewProjectsOutputs) {
    using Texts = std::vector<std::string>;
    const auto comboTexts = [this] {
        Texts texts;
        for (int i = 0; i < window->OutputCombo()->count(); ++i)
            texts.push_back(window->OutputCombo()->itemText(i).toStdString());
        return texts;
    };
    ASSERT_TRUE(controller->LoadFile(PrepareProject({}, {"Old"})));
    window->RefreshFromController();
    // The starting state: the old project's output, followed by the entry "All".
    ASSERT_EQ(comboTexts(), (Texts{"Old", "All"}));
    Texts duringOutputWizard;
    // Runs after the new project is made, in place of the first output's wizard. It notes the
    // toolbar's list while the project still has no output, then adds "Web" and makes it the
    // default.
    GoOnAfterNewProject() = [&] {
        duringOutputWizard = comboTexts();
        // What the outputs editor's New Output does for a project's first output.
        auto* outputs = dynamic_cast<TQ4ROutputs*>(controller->Project()->GetOutputs().get());
        ASSERT_TRUE(outputs);
        controller->Project()->SetDefaultOutput(outputs->AddNewForEngine("Web", "HTMLHelp").get());
    };
    bool finished = false;
    // Queued before the menu item is triggered, for the same reason as in the Help test: the
    // wizard runs modally within the trigger.
    QTimer::singleShot(0, [&] {
        auto* wizard = dynamic_cast<TNewHelpProjectWizard*>(QApplication::activeModalWidget());
        ASSERT_TRUE(wizard);
        QTest::keyClicks(wizard->ExeName(), "Tides");
        Click(*wizard, QWizard::NextButton);
        // The second page is passed with its template selection left as it is.
        Click(*wizard, QWizard::NextButton);
        QTest::keyClicks(wizard->OutputPath()->LineEdit(), QString::fromStdString(scratch.File("New")));
        Click(*wizard, QWizard::FinishButton);
        finished = true;
    });
    QMenu* newMenu = window->FileMenu()->findChild<QMenu*>(QStringLiteral("NewMenu"));
    ASSERT_TRUE(newMenu);
    for (QAction* item : newMenu->actions())
        if (item->text() == QStringLiteral("Application Help Project...")) item->trigger();
    // Fails if the menu item was not found or the queued step gave up halfway.
    ASSERT_TRUE(finished);
    EXPECT_EQ(controller->Project()->GetProjectFileName()->GetName(), scratch.File("New/Tides.Q4RProject"));
    // "Old" must be gone already at this moment, not only after the first output has been added.
    EXPECT_EQ(duringOutputWizard, Texts{"All"});
    EXPECT_EQ(comboTexts(), (Texts{"Web", "All"}));
    EXPECT_EQ(window->OutputCombo()->currentText().toStdString(), "Web");
}

}  // namespace
}  // namespace vessaro
