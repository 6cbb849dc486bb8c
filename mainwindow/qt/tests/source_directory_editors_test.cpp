// The source-directory editors over the sample project, driven through
// their grids, buttons, path editors and actions with a scripted host: what
// Add proposes, the file list's order and mask, unticking a unit, the
// question before a new source path, and that showing a directory writes
// nothing.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "framework/properties/global_settings.h"
#include "mainwindow/qt/node_editor_grid.h"
#include "mainwindow/qt/path_edit.h"
#include "mainwindow/qt/source_directory_forms.h"
#include "mainwindow/qt/tests/project_setup_fixture.h"
#include "project/project_delphi.h"

namespace vessaro {
namespace {

using testing_support::ProjectSetupFixture;

// Works two forms, one listing a project's source directories and one editing a single directory,
// and checks that what is done in them reaches the project's own objects. A test selects a node to
// get its form, queues the answers for coming dialogs, and then runs an action or clicks. The
// queue has to be filled first, since the dialogs are answered while the action runs. Afterwards
// the grid, the directory objects and the modified flag are compared.
class SourceDirectoryEditors : public ProjectSetupFixture {
protected:
    TQ4RSourceDirectories& Directories() { return project->Delphi().SourceDirectories(); }
    // The rows of the directory editor's grid as "x name" / "  name".
    static std::vector<std::string> Listing(TfrmInfoNodeEditor_DelphiSourceDirectory& form) {
        std::vector<std::string> rows;
        // Column 0 holds the tick as a check state and column 1 the file name, so a ticked
        // SmplBase.pas becomes "x SmplBase.pas" and an unticked one starts with two spaces.
        TDataSetTableModel& model = form.Grid()->Model();
        for (int row = 0; row < model.rowCount(); ++row)
            rows.push_back(std::string(model.index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked ? "x " : "  ")
                           + model.index(row, 1).data().toString().toStdString());
        return rows;
    }
};

TEST_F(SourceDirectoryEditors, AddInheritsTheSelectedDocPathOrTakesTheDefaultAndProposesAName) {
    VessaroSettings().SetGlobalProperty("DefaultUnitDocDir", "/docs/default");
    // The first case adds beside the existing directory: the dialog starts at "Source", the new
    // entry takes over "UnitDocs", and "/src/Extra" proposes its last part, "Extra". The second
    // starts from an empty list, so the global default supplies the documentation path. Its
    // trailing slash leaves no last part, and the proposal falls back to "SourceDir".
    const struct {
        bool emptyFirst;
        const char* chosen;
        const char* proposal;
        const char* startShown;
        const char* docDir;
    } cases[] = {{false, "/src/Extra", "Extra", "Source", "UnitDocs"},
                 {true, "/src/Extra/", "SourceDir", "", "/docs/default"}};
    // Both cases share one project, so the second begins with the directory added by the first and
    // has to clear the list itself.
    for (const auto& c : cases) {
        auto* form = Select<TfrmInfoNodeEditor_DelphiSourceDirectories>("DelphiSourceDirectories");
        ASSERT_TRUE(form);
        BindActions(*form);
        if (c.emptyFirst) {
            while (Directories().GetCount() > 0) builder->Run(kRemoveSourceDirectoryAction);
            EXPECT_FALSE(builder->Enabled(kRemoveSourceDirectoryAction));
            EXPECT_EQ(form->Grid()->model()->rowCount(), 0);
        }
        // The old count doubles as the index of the new entry, which is appended: 1 in the first
        // case, 0 in the second.
        const int before = Directories().GetCount();
        // Drops what earlier dialogs showed, so the comparison below sees this pass alone.
        host.shown.clear();
        // The path is asked for before the name. The flag says whether the dialog is accepted, and
        // the last argument is the answer it returns.
        host.script.ExpectDialog("Where are the source files located?", true, c.chosen);
        host.script.ExpectDialog("Name for added Source Directory (Filegroup)", true, "Added");
        builder->Run(kAddSourceDirectoryAction);
        // What the two dialogs offered before being answered: the start directory, then the
        // proposed name.
        ASSERT_EQ(host.shown, (std::vector<std::string>{c.startShown, c.proposal})) << c.chosen;
        ASSERT_EQ(Directories().GetCount(), before + 1);
        TQ4RSourceDirectory& added = Directories().Directory(before);
        EXPECT_EQ(added.GetName(), "Added");
        // The path is kept as chosen, including the trailing slash of the second case.
        EXPECT_EQ(added.GetSourceDir()->GetName(), c.chosen);
        EXPECT_EQ(added.GetDocDir()->GetName(), c.docDir);
        EXPECT_TRUE(project->GetModified());
        EXPECT_EQ(form->Grid()->model()->rowCount(), before + 1);
    }
}

TEST_F(SourceDirectoryEditors, CancelledDialogsAddNothingAndRenameAndRemoveNeedARow) {
    auto* form = Select<TfrmInfoNodeEditor_DelphiSourceDirectories>("DelphiSourceDirectories");
    ASSERT_TRUE(form);
    BindActions(*form);
    host.script.ExpectDialog("Where are the source files located?", true, "/src/x");
    // Cancelling at the name must also discard the path accepted just before.
    host.script.ExpectDialog("Name for added Source Directory (Filegroup)", false);
    builder->Run(kAddSourceDirectoryAction);
    EXPECT_EQ(Directories().GetCount(), 1);
    host.script.ExpectDialog("Enter new name", true, "Renamed");
    builder->Run(kRenameSourceDirectoryAction);
    EXPECT_EQ(Directories().Directory(0).GetName(), "Renamed");
    EXPECT_EQ(form->Grid()->model()->index(0, 1).data().toString(), "Renamed");
    builder->Run(kRemoveSourceDirectoryAction);
    EXPECT_EQ(Directories().GetCount(), 0);
    // The only row is gone, so there is nothing left to rename.
    EXPECT_FALSE(builder->Enabled(kRenameSourceDirectoryAction));
    // The sources stay on disk.
    EXPECT_TRUE(std::filesystem::exists(sample + "Source/SmplBase.pas"));
}

TEST_F(SourceDirectoryEditors, IncludedFilesComeFirstAndTheMaskListsEveryFile) {
    TQ4RSourceDirectory& directory = Directories().Directory(0);
    // The list is changed before the form is selected, so the form loads it like this:
    // SmplCanvas.pas is on disk but not included, and Gone.pas is included although nothing here
    // writes such a file.
    directory.RemoveFile("SmplCanvas.pas");
    directory.AddFile("Gone.pas");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // form lists the directory.
    std::ofstream(sample + "Source/Notes.txt") << "x";
    auto* form = Select<TfrmInfoNodeEditor_DelphiSourceDirectory>("DelphiSourceDirectory");
    ASSERT_TRUE(form);
    // Included files keep their stored order, which is why Gone.pas, added last, follows
    // SmplShapes.pas instead of sorting to the front. Notes.txt is held back by the initial mask.
    EXPECT_EQ(Listing(*form), (std::vector<std::string>{"x SmplBase.pas", "x SmplGroups.pas", "x SmplShapes.pas",
                                                        "x Gone.pas", "  SmplCanvas.pas"}));
    form->MaskCombo()->setCurrentIndex(1);
    QTest::mouseClick(form->RefreshButton(), Qt::LeftButton);
    EXPECT_EQ(Listing(*form), (std::vector<std::string>{"x SmplBase.pas", "x SmplGroups.pas", "x SmplShapes.pas",
                                                        "x Gone.pas", "  Notes.txt", "  SmplCanvas.pas"}));
    // Ticking and the two buttons go straight into the directory.
    TDataSetTableModel& model = form->Grid()->Model();
    // Row 5 is SmplCanvas.pas: the four included files take rows 0 to 3 and Notes.txt takes row 4.
    model.setData(model.index(5, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(directory.ContainsFile("SmplCanvas.pas"));
    QTest::mouseClick(form->ExcludeAllButton(), Qt::LeftButton);
    EXPECT_EQ(directory.GetFiles()->GetCount(), 0);
    QTest::mouseClick(form->IncludeAllButton(), Qt::LeftButton);
    // Six are the listed rows, so Include All goes by what the mask lets through, Notes.txt
    // included.
    EXPECT_EQ(directory.GetFiles()->GetCount(), 6);
    EXPECT_EQ(Listing(*form)[4], "x Notes.txt");
}

TEST_F(SourceDirectoryEditors, UntickingAUnitTakesItOutOfTheDirectory) {
    TQ4RSourceDirectory& directory = Directories().Directory(0);
    auto* form = Select<TfrmInfoNodeEditor_DelphiSourceDirectory>("DelphiSourceDirectory");
    ASSERT_TRUE(form);
    // Pins down which unit row 1 is before the tick is removed by row number.
    ASSERT_EQ(Listing(*form)[1], "x SmplCanvas.pas");
    TDataSetTableModel& model = form->Grid()->Model();
    model.setData(model.index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_FALSE(directory.ContainsFile("SmplCanvas.pas"));
    EXPECT_EQ(directory.GetFiles()->GetCount(), 3);
    EXPECT_TRUE(project->GetModified());
}

TEST_F(SourceDirectoryEditors, ShowingADirectoryWritesNothing) {
    // Both paths stored as the project file holds them.
    ASSERT_TRUE(Select<TfrmInfoNodeEditor_DelphiSourceDirectory>("DelphiSourceDirectory"));
    // Moving on to the list's editor makes the check cover leaving an editor as well as opening
    // one.
    Select<TfrmInfoNodeEditor_DelphiSourceDirectories>("DelphiSourceDirectories");
    EXPECT_FALSE(project->GetModified());
    EXPECT_FALSE(frame->Logic().SaveCurrentEditor());
}

TEST_F(SourceDirectoryEditors, ANewSourcePathAsksOnlyWithIncludedFilesAndNoOrCancelRestoresIt) {
    // No and Cancel keep "Source" and its four files, while Yes takes "/other" and empties the
    // list, whose names belonged to the old path. Without files there is no question, so the Ok in
    // the last row goes unused.
    const struct {
        bool withFiles;
        DialogResult answer;
        const char* path;
        int files;
    } cases[] = {{true, DialogResult::No, "Source", 4},
                 {true, DialogResult::Cancel, "Source", 4},
                 {true, DialogResult::Yes, "/other", 0},
                 {false, DialogResult::Ok, "/other", 0}};
    for (const auto& c : cases) {
        TQ4RSourceDirectory& directory = Directories().Directory(0);
        // Puts the directory back to its starting state, since the Yes case leaves another path
        // and no files behind.
        directory.GetSourceDir()->SetName("Source");
        directory.GetFiles()->Clear();
        if (c.withFiles)
            for (const char* name : {"SmplBase.pas", "SmplCanvas.pas", "SmplGroups.pas", "SmplShapes.pas"})
                directory.AddFile(name);
        auto* form = Select<TfrmInfoNodeEditor_DelphiSourceDirectory>("DelphiSourceDirectory");
        ASSERT_TRUE(form);
        // The directory was changed behind the form's back, so the form has to read it again
        // before the click.
        form->LoadFromCurrentNode();
        host.script.ExpectDialog("The directory of the source files of this filegroup", true, "/other");
        if (c.withFiles) host.script.ExpectMessage(kChangeSourceDirectoryQuestion, c.answer);
        QTest::mouseClick(form->SourcePath()->Button(), Qt::LeftButton);
        EXPECT_EQ(directory.GetSourceDir()->GetName(), c.path) << static_cast<int>(c.answer);
        // The edit field must fall back together with the stored path, or a refused path would
        // stay on show.
        EXPECT_EQ(form->SourcePath()->Text().toStdString(), c.path);
        EXPECT_EQ(directory.GetFiles()->GetCount(), c.files);
    }
}

TEST_F(SourceDirectoryEditors, ADoubleClickOnARowShowsThatDirectorysEditor) {
    auto* form = Select<TfrmInfoNodeEditor_DelphiSourceDirectories>("DelphiSourceDirectories");
    ASSERT_TRUE(form);
    TNodeEditorGrid& grid = *form->Grid();
    const QRect cell = grid.visualRect(grid.model()->index(0, 2));
    // A double click as a person makes it: the press, then the second press.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, cell.center());
    // The view takes a double click as such if the cell was pressed before; without that press it
    // would handle this event as a first press.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    LetEventsRun();
    // Looks the form up in the panel instead of selecting the node, so finding it shows that the
    // double click switched editors.
    auto* directory = FormIn<TfrmInfoNodeEditor_DelphiSourceDirectory>(*frame->EditorPanelWidget());
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->SourcePath()->Text(), "Source");
    EXPECT_EQ(frame->Logic().GetCurrentNode()->GetClass()->GetID(), "DelphiSourceDirectory");
}

TEST_F(SourceDirectoryEditors, TheDocumentationPathIsStoredAsTyped) {
    auto* form = Select<TfrmInfoNodeEditor_DelphiSourceDirectory>("DelphiSourceDirectory");
    ASSERT_TRUE(form);
    // With the old path selected, the first key replaces it instead of adding to it.
    form->DocPath()->LineEdit()->selectAll();
    QTest::keyClicks(form->DocPath()->LineEdit(), QStringLiteral("Docs"));
    // No Return is pressed and the focus is not moved away, so typing alone must store the path.
    EXPECT_EQ(Directories().Directory(0).GetDocDir()->GetName(), "Docs");
    EXPECT_TRUE(project->GetModified());
}

}  // namespace
}  // namespace vessaro
