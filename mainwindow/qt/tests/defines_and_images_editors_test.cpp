// The conditional-defines editor and the component-image files editor over
// the sample project, through their grids, navigators and actions; .dcr
// fixtures written here. Last, every node of the sample project selected in
// turn leaves it unmodified.

#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <filesystem>
#include <fstream>

#include "framework/components/q4x_strings.h"
#include "framework/images/bmp_image.h"
#include "mainwindow/qt/component_images_form.h"
#include "mainwindow/qt/defines_form.h"
#include "mainwindow/qt/node_editor_grid.h"
#include "mainwindow/qt/tests/project_setup_fixture.h"
#include "output/images/tests/image_test_support.h"
#include "project/project_delphi.h"

namespace vessaro {
namespace {

using image_testing::Dib;
using image_testing::ResourceFileBuilder;
using testing_support::ProjectSetupFixture;

// Exercises two grid editors against the project they edit. A test prepares the project, then
// calls Select, which opens the node's form and loads it; what is typed or deleted in the grid
// reaches the project when SaveCurrentEditor runs. Defines and ImageFiles read the project and not
// the grid, so they show what was really written. Messages and dialogs are answered by
// host.script, whose expectations must be set before the action that raises them. Square and
// WriteBytes supply the pictures and files for the .dcr cases.
TqsBitmap Square(int side) {
    TqsBitmap bitmap{side, side, BitmapPixelFormat::Bit24, {}, {}};
    bitmap.Pixels.assign(static_cast<size_t>(side) * side, 0xFFC0C0C0);
    bitmap.Pixels[0] = 0xFF0000FF;
    return bitmap;
}

// Binary mode keeps newline bytes in the data from being translated, and zero bytes are written
// too, as the string carries its own length.
void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

class ProjectSetupEditors : public ProjectSetupFixture {
protected:
    std::vector<std::string> Defines() {
        std::vector<std::string> defines;
        const IntfPtr<IQ4XStrings> list = project->Delphi().GetDefines();
        for (int i = 0; i < list->GetCount(); ++i) defines.push_back(list->GetString(i));
        return defines;
    }
    std::vector<std::string> ImageFiles() {
        std::vector<std::string> files;
        const IntfPtr<IQ4XFilenames> list = project->Delphi().GetComponentImageFiles();
        for (int i = 0; i < list->GetCount(); ++i) files.push_back(list->GetItem(i)->GetName());
        return files;
    }
    // Types into the grid's cell through its in-place editor, left open.
    static void TypeIntoCell(TNodeEditorGrid& grid, int row, const QString& text) {
        const QModelIndex cell = grid.model()->index(row, 0);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        // The editor is found by its object name among the grid's descendants, and exists only
        // while a cell is being edited.
        auto* editor = grid.findChild<QLineEdit*>(QStringLiteral("inplaceEditor"));
        ASSERT_TRUE(editor);
        // With the old value selected, the typed text replaces it instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
};

TEST_F(ProjectSetupEditors, DefinesLoadUnmodifiedAndSaveWritesOnlyAChange) {
    project->Delphi().GetDefines()->Add("DEBUG");
    // Clears whatever the preparation above has marked, so that a modified flag seen later can
    // only come from the editor.
    project->SetModified(false);
    auto* form = Select<TfrmInfoNodeEditor_DelphiDefines>("DelphiDefines");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Grid()->model()->rowCount(), 1);
    EXPECT_FALSE(form->Logic().Modified());
    // Switching away without a change writes nothing.
    Select<TfrmInfoNodeEditor_DelphiComponentImages>("DelphiComponentImages");
    EXPECT_FALSE(project->GetModified());
    EXPECT_EQ(Defines(), std::vector<std::string>{"DEBUG"});
}

TEST_F(ProjectSetupEditors, AnOpenEditIsPostedAtSaveAndDeletingTheLastRowEmptiesTheList) {
    project->Delphi().GetDefines()->Add("DEBUG");
    auto* form = Select<TfrmInfoNodeEditor_DelphiDefines>("DelphiDefines");
    ASSERT_TRUE(form);
    // Inserting opens the in-place editor on the new row, so the test can type without starting an
    // edit itself.
    QTest::mouseClick(form->Navigator()->InsertButton(), Qt::LeftButton);
    auto* editor = form->Grid()->findChild<QLineEdit*>(QStringLiteral("inplaceEditor"));
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("TRIAL "));
    // The edit was never confirmed with Enter, so saving has to post it first. The trailing space
    // of "TRIAL " must survive.
    EXPECT_TRUE(frame->Logic().SaveCurrentEditor());
    EXPECT_EQ(Defines(), (std::vector<std::string>{"DEBUG", "TRIAL "}));

    for (int i = 0; i < 2; ++i) {
        // Deleting moves the remaining rows up, so row 0 is first DEBUG and then the added define.
        form->Grid()->setCurrentIndex(form->Grid()->model()->index(0, 0));
        QTest::mouseClick(form->Navigator()->DeleteButton(), Qt::LeftButton);
    }
    EXPECT_EQ(form->Grid()->model()->rowCount(), 0);
    // An emptied list is a change like any other: the save must report true and clear the
    // project's list.
    EXPECT_TRUE(frame->Logic().SaveCurrentEditor());
    EXPECT_EQ(Defines(), std::vector<std::string>{});
}

TEST_F(ProjectSetupEditors, ThePreviewShowsOnlyImagesOf24PixelsAtMost) {
    // The two sizes stand on either side of the limit: 32 is too large, while 24 is the largest
    // side still shown.
    WriteBytes(sample + "Two.dcr", ResourceFileBuilder()
                                       .Bitmap(u"TBIG", Dib(EncodeBMP(Square(32))))
                                       .Bitmap(u"TSMALL", Dib(EncodeBMP(Square(24))))
                                       .Bytes());
    // The length 8 is needed because the literal contains zero bytes; without it the string would
    // end after its first byte. The added bytes make the reader refuse the file.
    WriteBytes(sample + "Bad.dcr", ResourceFileBuilder().Bytes() + std::string("\x40\0\0\0\x20\0\0\0", 8));
    // Removes the sample project's own entry, so that only the three files added here are in the
    // grid.
    project->Delphi().GetComponentImageFiles()->Clear();
    for (const char* name : {"Two.dcr", "Bad.dcr", "Missing.dcr"})
        project->Delphi().GetComponentImageFiles()->Add(project->GetFileNameFactory()->CreateFilename(name));
    auto* form = Select<TfrmInfoNodeEditor_DelphiComponentImages>("DelphiComponentImages");
    ASSERT_TRUE(form);
    BindActions(*form);
    TNodeEditorGrid& grid = *form->Grid();
    // Looks a row up by its shown name, so the test doesn't depend on the grid's order. A name
    // that isn't there gives -1, which makes an invalid index.
    const auto rowOf = [&](const char* name) {
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            if (grid.model()->index(row, 0).data().toString() == QLatin1String(name)) return row;
        return -1;
    };
    grid.setCurrentIndex(grid.model()->index(rowOf("Two.dcr"), 0));
    // The action takes no argument; it works on the grid's current row, which is why each run
    // below moves the current index first.
    builder->Run(kShowDCRImagesAction);
    ASSERT_EQ(form->Preview()->count(), 1);
    EXPECT_EQ(form->Preview()->item(0)->text(), "TSMALL");
    // A file the reader refuses names itself and keeps the preview.
    grid.setCurrentIndex(grid.model()->index(rowOf("Bad.dcr"), 0));
    // Written as try and catch because the message is checked as well. Without an exception,
    // ADD_FAILURE keeps the test from passing silently.
    try {
        builder->Run(kShowDCRImagesAction);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("Bad.dcr"), std::string::npos) << e.Message();
    }
    // The one picture left is still that of Two.dcr, since the failed run must not clear the list.
    EXPECT_EQ(form->Preview()->count(), 1);
    grid.setCurrentIndex(grid.model()->index(rowOf("Missing.dcr"), 0));
    // A missing file is told in a message box and not thrown, unlike the unreadable one.
    host.script.ExpectMessage("The file: Missing.dcr doesn't exist.");
    builder->Run(kShowDCRImagesAction);
}

TEST_F(ProjectSetupEditors, TheSearchFindsTheDCRBesideAUnitOnceAndThenNothingNew) {
    // The file shares its base name with a unit of the sample project and lies in the same
    // directory, which is what the search goes by.
    WriteBytes(sample + "Source/SmplShapes.dcr", ResourceFileBuilder().Bitmap(u"TSHAPE", Dib(EncodeBMP(Square(24)))).Bytes());
    auto* form = Select<TfrmInfoNodeEditor_DelphiComponentImages>("DelphiComponentImages");
    ASSERT_TRUE(form);
    BindActions(*form);
    host.script.ExpectMessage("Found 1 relevant .dcr file(s) which aren't in the project. Add them?", DialogResult::Yes);
    builder->Run(kFindDCRFilesAction);
    EXPECT_TRUE(host.busySeen);
    // No save comes before this check: after the Yes, the action itself has put the file into the
    // project, and the grid shows it too.
    EXPECT_EQ(ImageFiles(), (std::vector<std::string>{"SampleLib.dcr", "Source/SmplShapes.dcr"}));
    EXPECT_EQ(form->Grid()->model()->rowCount(), 2);
    // The same file is still on disk but now belongs to the project, so the second search has
    // nothing to offer.
    host.script.ExpectMessage("Found no new .dcr files with the same name as any pas file in the project.");
    builder->Run(kFindDCRFilesAction);
    EXPECT_EQ(ImageFiles().size(), 2u);
}

TEST_F(ProjectSetupEditors, TheCellButtonAppendsARowAndDeletingEveryRowEmptiesTheList) {
    auto* form = Select<TfrmInfoNodeEditor_DelphiComponentImages>("DelphiComponentImages");
    ASSERT_TRUE(form);
    // The scripted dialog is accepted with this path. It is given before the click, as the dialog
    // opens during it.
    host.script.ExpectDialog("Component Image Files (.dcr)", true, "/libs/Other.dcr");
    QTest::mouseClick(form->FileButton(), Qt::LeftButton);
    // The dialog starts from the name in the current row, yet the chosen file is appended and
    // doesn't replace that name.
    EXPECT_EQ(host.shown, std::vector<std::string>{"SampleLib.dcr"});
    EXPECT_EQ(form->Grid()->model()->rowCount(), 2);
    EXPECT_TRUE(frame->Logic().SaveCurrentEditor());
    EXPECT_EQ(ImageFiles(), (std::vector<std::string>{"SampleLib.dcr", "/libs/Other.dcr"}));

    // Counts the rows anew each time round, so it works for however many there are.
    while (form->Grid()->model()->rowCount() > 0) {
        form->Grid()->setCurrentIndex(form->Grid()->model()->index(0, 0));
        QTest::mouseClick(form->Navigator()->DeleteButton(), Qt::LeftButton);
    }
    EXPECT_TRUE(frame->Logic().SaveCurrentEditor());
    EXPECT_EQ(ImageFiles(), std::vector<std::string>{});
}

TEST_F(ProjectSetupEditors, AnEditedImageNameIsSavedAsTyped) {
    auto* form = Select<TfrmInfoNodeEditor_DelphiComponentImages>("DelphiComponentImages");
    ASSERT_TRUE(form);
    // The cell is still being edited when the save comes, so the typed name has to be posted as
    // part of it.
    TypeIntoCell(*form->Grid(), 0, QStringLiteral("Renamed.dcr"));
    EXPECT_TRUE(frame->Logic().SaveCurrentEditor());
    EXPECT_EQ(ImageFiles(), std::vector<std::string>{"Renamed.dcr"});
}

TEST_F(ProjectSetupEditors, SelectingEveryNodeInTurnLeavesTheProjectUnmodified) {
    QTreeWidget* tree = frame->ProjectTreeWidget();
    // Items under a collapsed parent have no place on the screen to click.
    tree->expandAll();
    LetEventsRun();
    // The items are collected before the first click, so that nothing a click does to the tree can
    // disturb the iterator.
    std::vector<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) items.push_back(*it);
    // Guards against a tree that is empty or nearly so, with which the loop would prove nothing.
    ASSERT_GT(items.size(), 10u);
    for (QTreeWidgetItem* item : items) {
        Click(item);
        // Checked after each click and not only at the end, so a failure names the node whose
        // editor changed the project.
        EXPECT_FALSE(project->GetModified()) << item->text(0).toStdString();
    }
    // False here means that the last editor had nothing to write, where the tests above get true
    // for a real change.
    EXPECT_FALSE(frame->Logic().SaveCurrentEditor());
    EXPECT_FALSE(project->GetModified());
}

}  // namespace
}  // namespace vessaro
