// Unit and schema documentation files opened from the main window, topic
// files that do not parse offered to the text editor, and the first run's
// move of older settings, with the dialogs scripted.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "editors/text/text_editor_kinds.h"
#include "mainwindow/main_window_controller.h"
#include "mainwindow/tests/main_window_fixture.h"
#include "platform/registry.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Checks how the window controller opens, creates and refreshes unit and schema documentation,
// offers topic files that do not parse to a text editor, and moves older registry settings. Unit
// tests start with OpenUnitProject, which saves the project through the fixture's own object and
// lets the window load it from disk; group and unit belong to that loaded copy, so they serve only
// while it stays open. Dialogs must be scripted before the call that shows them, since teardown
// fails a test whose dialogs differ from the script.
class Documentation : public InteractiveWindow {
protected:
    // The project has the source directory "Src" with Unit1.pas, whose unit
    // documentation lives in "Docs".
    void OpenUnitProject() {
        // The entries must be added before Prepare, which saves the project; what is added later
        // would not be in the file the window opens.
        const IntfPtr<TQ4RSourceDirectory> directory = project->Delphi().SourceDirectories().AddNew();
        directory->GetSourceDir()->SetName("Src");
        directory->GetDocDir()->SetName("Docs");
        directory->AddFile("Unit1.pas");
        for (const char* folder : {"P/Src", "P/Docs"}) std::filesystem::create_directories(scratch.File(folder));
        scratch.Write("P/Src/Unit1.pas", "unit Unit1;\ninterface\nimplementation\nend.\n");
        // The text "keep" is a marker: a refresh would replace it, so finding it unchanged shows
        // that the file was left alone.
        docFile = scratch.Write("P/Docs/Unit1.UnitDoc", "keep");
        window->OpenProject(Prepare({}));
        group = &window->Project()->Delphi().SourceDirectories().Directory(0);
        unit = group->GetFiles()->GetItem(0);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
        // checks still run on.
        ASSERT_EQ(unit->GetFullName(kUnitDocFullName), docFile);
    }
    std::string ActiveDocument() {
        const IntfPtr<IqsDocument> active = app->GetActiveDocument();
        return active ? active->GetName() : "none";
    }

    std::string docFile;
    TQ4RSourceDirectory* group = nullptr;
    IntfPtr<IQ4RSourceFile> unit;
};

TEST_F(Documentation, AUnitDocOpenInAnEditorIsNotSynchronisedButItsEditorActivated) {
    OpenUnitProject();
    EXPECT_TRUE(window->LoadFile(docFile));
    // Opening a second file takes the activation away from Unit1, so that finding Unit1 active
    // later can only come from the refused call.
    window->LoadFile(scratch.Write("notes.txt", "text"));
    ASSERT_EQ(ActiveDocument(), "notes");
    const std::string refused =
        "Couldn't resync because UnitDoc file already open in the editor. Please close the UnitDoc file and try again.";
    EXPECT_EQ(MessageOf([&] { window->SyncUnitDoc(*group, *unit); }), refused);
    EXPECT_EQ(ActiveDocument(), "Unit1");
    window->LoadFile(ProjectDirectory() + "../notes.txt");
    // With true as its last argument OpenUnitDoc synchronises first and so meets the same refusal;
    // with false it just opens the file.
    EXPECT_EQ(MessageOf([&] { window->OpenUnitDoc(*group, *unit, true); }), refused);
    EXPECT_EQ(ActiveDocument(), "Unit1");
    EXPECT_EQ(scratch.Read("P/Docs/Unit1.UnitDoc"), "keep");
    // Without a documentation directory there is nowhere to refresh into.
    group->GetDocDir()->SetName("  ");
    EXPECT_EQ(MessageOf([&] { window->SyncUnitDoc(*group, *unit); }),
              "First you must set the Documentation Directory for this filegroup, else Q4R is not able to find out "
              "where to store/find this Unit Documentation File");
}

// Saved into its documentation folder, the project names that folder ".":
// read back, it is still set and the unit documentation is refreshed there.
TEST_F(Documentation, ADocDirectoryThatIsTheProjectsFolderStaysSet) {
    OpenUnitProject();
    // The copy goes into the documentation folder itself; relative to the project file, P/Docs
    // then is "." instead of "Docs".
    const std::string copy = ProjectDirectory() + "Docs/Copy.Q4RProject";
    host.ExpectDialog("Save Vessaro Project", true, copy);
    window->SaveProjectAs();
    EXPECT_NE(scratch.Read("P/Docs/Copy.Q4RProject").find("DocDir=\".\""), std::string::npos)
        << scratch.Read("P/Docs/Copy.Q4RProject");
    window->OpenProject(copy);
    // Opening the copy replaced the window's project, so group and unit from OpenUnitProject must
    // not be used from here on.
    TQ4RSourceDirectory& reread = window->Project()->Delphi().SourceDirectories().Directory(0);
    const IntfPtr<IQ4RSourceFile> source = reread.GetFiles()->GetItem(0);
    EXPECT_EQ(source->GetFullName(kUnitDocFullName), docFile);
    // With the old file gone and Go added to the source, a file that exists and mentions Go must
    // have been written by the refresh below.
    std::filesystem::remove(docFile);
    scratch.Write("P/Src/Unit1.pas",
                  "unit Unit1;\ninterface\nprocedure Go;\nimplementation\nprocedure Go;\nbegin\nend;\nend.\n");
    window->SyncUnitDoc(reread, *source);
    EXPECT_TRUE(std::filesystem::exists(docFile));
    EXPECT_NE(scratch.Read("P/Docs/Unit1.UnitDoc").find("Go"), std::string::npos)
        << scratch.Read("P/Docs/Unit1.UnitDoc");
}

// The rows run in order: the first needs the file OpenUnitProject wrote, the others remove it. The
// first row's answer is not used, as an existing file brings no question.
TEST_F(Documentation, AMissingUnitDocIsOfferedToBeMade) {
    OpenUnitProject();
    const struct {
        bool exists;
        DialogResult answer;
        bool aborted;
        std::vector<std::string> open;
    } cases[] = {{true, DialogResult::Ok, false, {"Unit1"}},
                 {false, DialogResult::No, false, {}},
                 {false, DialogResult::Cancel, true, {}}};
    for (const auto& c : cases) {
        app->GetDocuments()->CloseAll(soDontSave);
        if (!c.exists) {
            std::filesystem::remove(docFile);
            host.ExpectMessage("Unitdoc file: " + docFile + " currently doesn't exist. Do you want to create it?",
                               c.answer);
        }
        // No and Cancel both leave nothing open and no file made; they differ in that No returns
        // quietly while Cancel raises EAbort.
        if (c.aborted)
            EXPECT_THROW(window->OpenUnitDoc(*group, *unit, false), EAbort);
        else
            window->OpenUnitDoc(*group, *unit, false);
        EXPECT_EQ(OpenDocuments(), c.open) << "exists " << c.exists;
        EXPECT_EQ(std::filesystem::exists(docFile), c.exists);
    }
}

TEST_F(Documentation, ASchemaDocIsOpenedOrOfferedToBeMade) {
    window->OpenProject(Prepare({}));
    const std::string existing = scratch.Write("P/Shop.xml", "<Doc/>");
    EXPECT_TRUE(window->OpenDBSchemaDoc(existing));
    EXPECT_EQ(OpenDocuments(), std::vector<std::string>{"Shop"});
    const std::string missing = ProjectDirectory() + "Stock.xml";
    host.ExpectMessage("Create empty database schema documentation file named: " + missing + "?", DialogResult::No);
    EXPECT_FALSE(window->OpenDBSchemaDoc(missing));
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(OpenDocuments(), std::vector<std::string>{"Shop"});
}

// Stands for the HTML text editor: scores no file, logs what it opens.
class TTextEditorStandIn : public TqsAddInBase, public virtual IqsDocumentEditorAddIn {
public:
    explicit TTextEditorStandIn(std::vector<std::string>& log) : log_(log) {
        SetInfo(TGUID::Parse(TextEditorKindOf(4).guid), "HTMLTextEditor", "HTMLTextEditor", "", "Tests");
    }
    // Zero leaves ordinary files to the fixture's logging editor, so this editor is used only when
    // it is asked for outright.
    int GetEditScore(IqsDocument*) override { return 0; }
    bool WantsMasterView(IqsDocument*) override { return true; }
    // Logs its own line before the editor logs the loading, so the log tells which add-in made the
    // editor.
    IntfPtr<IqsDocumentEditor> CreateEditor() override {
        log_.push_back("text editor");
        return IntfPtr<IqsDocumentEditor>(NewLoggingEditor(log_));
    }
    int GetImageIndex(IqsDocument*) override { return 0; }

private:
    std::vector<std::string>& log_;
};

TEST_F(Documentation, ATopicFileThatIsNotXMLIsOfferedToTheTextEditor) {
    Install(kDocumentEditorAddInsCategory, new TTextEditorStandIn(editorLog));
    const struct {
        const char* text;
        const char* problem;  // nullptr: the file parses
        DialogResult answer;
        std::vector<std::string> log;
    } cases[] = {
        {"<!DOCTYPE QSHelpSource>\n<QSHelpSource><Topic ID=\"x\">",
         "The text ends before the element <Topic> is closed (</Topic> expected) (line 2, column 16)",
         DialogResult::Yes,
         {"text editor", "loaded Help"}},
        {"just some notes\n", "'<' expected, 'j' found (line 1, column 1)", DialogResult::No, {}},
        {"<!DOCTYPE QSHelpSource>\n<QSHelpSource/>\n", nullptr, DialogResult::Yes, {"loaded Help"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        app->GetDocuments()->CloseAll(soDontSave);
        editorLog.clear();
        const std::string file = scratch.Write("Help.topics", c.text);
        if (c.problem)
            host.ExpectMessage(file + " is not help-source XML: " + c.problem +
                                   ". Open it in the text editor to repair it?",
                               c.answer);
        EXPECT_EQ(window->LoadFile(file), !c.log.empty());
        EXPECT_EQ(editorLog, c.log);
        EXPECT_EQ(OpenDocuments(), c.log.empty() ? std::vector<std::string>{} : std::vector<std::string>{"Help"});
    }
}

const std::string kConvertSettingsQuestion =
    "This version of Vessaro has a slightly different registry \"tree\" than previous versions. Do you want Vessaro to "
    "convert your old settings to the new structure?\r\n\r\nPlease note that this code has *not* been tested on "
    "neither W2K nor Win98.\r\n\r\n(If you don't let Vessaro automatically copy these settings it, you will loose "
    "your previous 'Recently Used Files' list and other minor settings.)";

TEST_F(Documentation, OldSettingsMoveToThisVersionsKeysWhenTheUserAgrees) {
    const std::string old = "\\Software\\Orvikdata\\Vessaro";
    // The new key lies inside the old one, so the old root key still exists after the move and can
    // be opened to see that Company has left it.
    const std::string now = old + "\\1.0";
    const struct {
        bool oldSettings;
        DialogResult answer;
        bool moved;
    } cases[] = {{false, DialogResult::Ok, false},
                 {true, DialogResult::No, false},
                 {true, DialogResult::Cancel, false},
                 {true, DialogResult::Yes, true}};
    for (const auto& c : cases) {
        // Deletes the old keys, the 1.0 keys and the browser's together, so no row sees what an
        // earlier one moved.
        OpenRegistryKey("\\Software", true)->DeleteKey("Orvikdata");
        if (c.oldSettings) {
            OpenRegistryKey(old + "\\MRU Items\\Projects", true)->WriteString("1", "/old/X.Q4RProject");
            OpenRegistryKey(old + "\\Editor", true)->WriteString("Font", "Courier");
            const std::unique_ptr<TL1Registry> root = OpenRegistryKey(old, true);
            root->WriteString("Company", "Maker");
            root->WriteBool("HandleDBCSInComments", true);
            OpenRegistryKey("\\Software\\Orvikdata\\VessaroBrowser\\MainForm", true)->WriteInteger("Left", 5);
            host.ExpectMessage(kConvertSettingsQuestion, c.answer);
        }
        const std::string context = "old " + std::to_string(c.oldSettings) + ", answer " +
                                    std::to_string(static_cast<int>(c.answer));
        // Cancel raises EAbort and No returns, yet both leave the old keys where they were.
        if (c.answer == DialogResult::Cancel)
            EXPECT_THROW(window->ConvertOldRegistrySettings(), EAbort) << context;
        else
            window->ConvertOldRegistrySettings();
        EXPECT_EQ(RegistryKeyExists(now + "\\Editor"), c.moved) << context;
        // Once the user agrees the old key must be gone: the settings are moved, not copied.
        EXPECT_EQ(RegistryKeyExists(old + "\\Editor"), c.oldSettings && !c.moved) << context;
        EXPECT_EQ(RegistryKeyExists("\\Software\\Orvikdata\\VessaroBrowser\\1.0\\MainForm"), c.moved) << context;
        if (c.moved) {
            EXPECT_EQ(OpenRegistryKey(now, false)->ReadString("Company"), "Maker");
            // The default is false, so true can only come from the moved value.
            EXPECT_TRUE(OpenRegistryKey(now, false)->ReadBoolDef("HandleDBCSInComments", false));
            EXPECT_FALSE(OpenRegistryKey(old, false)->ValueExists("Company"));
            EXPECT_EQ(window->RecentProjects(), std::vector<std::string>{"/old/X.Q4RProject"});
        }
    }
}

}  // namespace
