// The property inspector and the directory-set dialog, driven through their
// widgets: typing into a text row and Enter, picking a title, Space on a
// check row, F1 (the focused property's help page), the row button's dialog with New, OK and Cancel.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "foundation/files/file_io.h"
#include "foundation/host/scripted_host.h"
#include "foundation/qt/readable_colour.h"
#include "foundation/tests/recording_opener.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/properties/property_system.h"
#include "framework/properties/typed_properties.h"
#include "framework/qt/directory_set_dialog.h"
#include "framework/qt/property_inspector.h"
#include "framework/qt/sample_properties.h"
#include "gmock/gmock.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using ::testing::IsEmpty;

// The order of the sample set. The same number serves as the index of the property and as the row
// in the widget, so the names must follow any change to the sample.
enum SampleRow { kTitle, kCompress, kOutput, kSources, kCompiler, kWarnings };

// The inspector over the sample set, counting OnModified and OnChanged.
struct InspectorWindow {
    // The members are ready before this body runs. Both handlers are set before the properties are
    // shown, so a notification caused by showing alone would be counted and break the tests that
    // expect exactly one. Making the window active lets the editors take the keyboard focus.
    InspectorWindow() {
        properties->SetOnChanged([this](void*) { ++changed; });
        widget.Inspector().SetOnModified([this](void*) { ++modified; });
        widget.ShowProperties(properties);
        widget.resize(480, 360);
        widget.show();
        QApplication::setActiveWindow(&widget);
    }
    // Reads the property itself and not the editor, so a test can tell a stored value from one
    // that is merely displayed.
    std::string Value(int row) { return properties->GetItem(row)->GetValue(); }

    IntfPtr<IQ4XTypedProperties> properties = SampleInspectorProperties();
    TqsPropertyInspector widget{nullptr, IntfPtr<IQ4XPropertySystem>(new TqsPropertySystem)};
    int modified = 0;
    int changed = 0;
};

// Selecting everything first makes the typed text replace the old value instead of being inserted
// into it. Return then commits the row.
void TypeInto(QLineEdit* line, const QString& text) {
    ASSERT_TRUE(line);
    QTest::mouseClick(line, Qt::LeftButton);
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
}

// Runs answer inside the next modal loop; a dialog answer left open is
// closed, so a failing test cannot hang.
void WhenModal(std::function<void(QWidget*)> answer) {
    // Must be called before the action that opens the dialog, since that action blocks until the
    // dialog ends. The answer is copied because the parameter is gone when the timer fires.
    // Without a modal window the answer gets null and has to check for it. The dialog's loop
    // cannot return before this handler does, so modal can still be asked whether it is visible
    // after OK was pressed.
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        answer(modal);
        if (modal && modal->isVisible()) modal->close();
    });
}

TEST(PropertyInspectorWindow, ShowsEachRowsTitleAndValueInItsEditor) {
    InspectorWindow window;
    QTreeWidget* rows = window.widget.Rows();
    // An assertion, because the lines below use fixed row numbers and would otherwise reach for
    // rows that are not there.
    ASSERT_EQ(rows->topLevelItemCount(), 6);
    EXPECT_EQ(rows->topLevelItem(kSources)->text(0), "Source directories");
    EXPECT_EQ(window.widget.LineEdit(kTitle)->text(), "Help for SampleLib");
    EXPECT_TRUE(window.widget.CheckBox(kCompress)->isChecked());
    EXPECT_EQ(window.widget.LineEdit(kOutput)->text(), "/tmp/help");
    EXPECT_TRUE(window.widget.Button(kOutput));
    // A pick list shows the title that belongs to the value, not the stored value itself.
    EXPECT_EQ(window.widget.PickList(kWarnings)->currentText(), "No");
    EXPECT_EQ(window.widget.PickList(kWarnings)->count(), 3);
}

TEST(PropertyInspectorWindow, EnterAfterADifferentTextChangesThePropertyAndNotifiesOnce) {
    InspectorWindow window;
    TypeInto(window.widget.LineEdit(kTitle), QStringLiteral("Help for the RTL"));
    EXPECT_EQ(window.Value(kTitle), "Help for the RTL");
    EXPECT_EQ(window.modified, 1);
    EXPECT_EQ(window.changed, 1);

    // Taken after the first change, so the comparison below shows that committing an equal text
    // does not even assign the property, besides sending no notification.
    const int changes = window.properties->GetItem(kTitle)->GetChangeCount();
    TypeInto(window.widget.LineEdit(kTitle), QStringLiteral("Help for the RTL"));
    EXPECT_EQ(window.Value(kTitle), "Help for the RTL");
    EXPECT_EQ(window.properties->GetItem(kTitle)->GetChangeCount(), changes);
    EXPECT_EQ(window.modified, 1);
    EXPECT_EQ(window.changed, 1);
}

TEST(PropertyInspectorWindow, PickingATitleStoresItsValue) {
    InspectorWindow window;
    QComboBox* pick = window.widget.PickList(kWarnings);
    // The popup has to be open before the click, as the position of an entry is taken from the
    // laid-out list.
    pick->showPopup();
    QAbstractItemView* list = pick->view();
    const QModelIndex yes = list->model()->index(1, 0);
    ASSERT_EQ(yes.data().toString(), "Yes");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(yes).center());
    EXPECT_EQ(pick->currentText(), "Yes");
    // The title is translated back on storing: picking "Yes" gives the property "1".
    EXPECT_EQ(window.Value(kWarnings), "1");
    EXPECT_EQ(window.modified, 1);
}

TEST(PropertyInspectorWindow, SpaceTogglesACheckRow) {
    InspectorWindow window;
    QCheckBox* check = window.widget.CheckBox(kCompress);
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(window.Value(kCompress), "0");
    QTest::keyClick(check, Qt::Key_Space);
    EXPECT_EQ(window.Value(kCompress), "1");
    // Each press of Space is stored and notified at once, without Enter: off gives "0", on gives
    // "1", together two notifications.
    EXPECT_EQ(window.modified, 2);
}

TEST(PropertyInspectorWindow, ShowingAnotherSetWhileEditingLeavesNoStaleEditorBehind) {
    ScriptedUserInterfaceHost host;
    ScopedUIHost scope(host);
    InspectorWindow window;
    QLineEdit* line = window.widget.LineEdit(kOutput);
    QTest::mouseClick(line, Qt::LeftButton);
    // No Enter follows, so the text is still being edited when the other set replaces the rows.
    QTest::keyClicks(line, QStringLiteral("/half"));
    IntfPtr<IQ4XTypedProperties> one(new TqsTypedProperties);
    // The second set shares the property object with the first one. Its row number is now 0,
    // whatever it was in the sample set.
    one->Add(window.properties->GetItem(kWarnings));
    window.widget.ShowProperties(one);
    // Events still queued for the replaced editors run here, and once more after the click, so a
    // late one would show up in the checks below.
    QApplication::processEvents();
    QTest::mouseClick(window.widget.PickList(0), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(window.widget.Rows()->topLevelItemCount(), 1);
    EXPECT_EQ(window.widget.Grid().FocusedRow(), 0);
    // The unfinished text is dropped, not committed: the property keeps the value it had before
    // typing.
    EXPECT_EQ(window.Value(kOutput), "/tmp/help");
    EXPECT_THAT(host.Problems(), IsEmpty());
}

TEST(PropertyInspectorWindow, TheFocusedRowsDocumentationIsShownBelow) {
    InspectorWindow window;
    // The click goes to the row's editor and not to the tree, so this also shows that focus in an
    // editor moves the focused row.
    QTest::mouseClick(window.widget.LineEdit(kSources), Qt::LeftButton);
    EXPECT_EQ(window.widget.Grid().FocusedRow(), kSources);
    EXPECT_THAT(window.widget.Documentation()->toPlainText().toStdString(),
                ::testing::HasSubstr("The folders searched for units"));
}

// Under a dark palette an enumeration's banded table stays readable: the
// text of its light rows is dark, its white header text stays white.
TEST(PropertyInspectorWindow, TheDocumentationsTableIsReadableUnderADarkPalette) {
    InspectorWindow window;
    QPalette dark = window.widget.palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    window.widget.setPalette(dark);
    // The palette is set before the row is chosen, so the documentation for this row is shown
    // under the dark colours.
    window.widget.Rows()->setCurrentItem(window.widget.Rows()->topLevelItem(kWarnings));
    QTextDocument* document = window.widget.Documentation()->document();
    for (const char* text : {"Value", "None at all", "usual", "ones"}) {
        const QTextCursor found = document->find(QString::fromLatin1(text));
        ASSERT_FALSE(found.isNull()) << text;
        QTextTable* table = found.currentTable();
        ASSERT_TRUE(table) << text;
        // A cell without a brush of its own lets the table's background show through, so that
        // colour is the paper in this case.
        const QBrush cell = table->cellAt(found).format().background();
        const QColor paper = cell.style() != Qt::NoBrush ? cell.color() : table->format().background().color();
        const QTextCharFormat format = found.charFormat();
        // Text without an explicit colour is drawn in the palette's Text, here a grey of 230. On a
        // light row that would stay far below the ratio asked for, so those rows need a colour of
        // their own.
        const QColor ink = format.hasProperty(QTextFormat::ForegroundBrush)
                               ? format.foreground().color()
                               : window.widget.Documentation()->palette().color(QPalette::Text);
        EXPECT_GE(ContrastRatio(ink, paper), 4.5) << text << ": " << ink.name().toStdString() << " on "
                                                  << paper.name().toStdString();
    }
}

// F1 in the inspector is the focused property's help, also in a window
// whose own F1 (the main window's Help Topics) would take the key otherwise.
TEST(PropertyInspectorWindow, F1OpensTheFocusedPropertysHelpPage) {
    testing_support::ScratchDirectory dir;
    testing_support::RecordingOpener opener(dir.Path());
    InspectorWindow window;
    int windowHelp = 0;
    // The shortcut is live only once the action has been added to the widget. If the inspector let
    // F1 pass, windowHelp would count up and no page would be opened.
    auto* topics = new QAction(&window.widget);
    topics->setShortcut(Qt::Key_F1);
    window.widget.addAction(topics);
    QObject::connect(topics, &QAction::triggered, [&] { ++windowHelp; });
    for (QWidget* focus : {static_cast<QWidget*>(window.widget.LineEdit(kOutput)), static_cast<QWidget*>(window.widget.Rows())}) {
        // The click makes the output row the focused one in both rounds. Only then does the focus
        // move on, so the second round tests F1 from the tree with the same row chosen.
        QTest::mouseClick(window.widget.LineEdit(kOutput), Qt::LeftButton);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F1);
        const std::vector<std::string> opened = opener.Opened();
        ASSERT_EQ(opened.size(), 1u);
        const std::string page = ReadFileBytes(opened[0]);
        EXPECT_THAT(page, ::testing::HasSubstr("<h1>Output directory</h1>"));
        EXPECT_THAT(page, ::testing::HasSubstr("settings.html"));
    }
    EXPECT_EQ(windowHelp, 0);
}

TEST(PropertyInspectorWindow, TheDirectorySetButtonAppendsAFolderChosenWithNew) {
    // The runner is installed for the whole program, so each of these tests takes it out again. An
    // assertion failing inside the modal answer leaves only the lambda, so the removal below is
    // still reached.
    InstallDirectorySetDialog(std::make_shared<TQtDirectorySetDialogRunner>());
    ScriptedUserInterfaceHost host;
    ScopedUIHost scope(host);
    // New asks the host for a folder under the title of the row. The answer must be queued before
    // the button is pressed.
    host.ExpectDialog("Source directories", true, "/picked");
    InspectorWindow window;
    QStringList shown;
    WhenModal([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TDirectorySetDialog*>(modal);
        ASSERT_TRUE(dialog);
        QTest::mouseClick(dialog->ButtonOf(dialog->NewAction()), Qt::LeftButton);
        // Read between New and OK, so it shows that the chosen folder stands in the list before
        // anything is stored.
        for (int i = 0; i < dialog->List()->topLevelItemCount(); ++i) shown << dialog->List()->topLevelItem(i)->text(0);
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(window.widget.Button(kSources), Qt::LeftButton);
    InstallDirectorySetDialog(nullptr);

    // Folders are joined with semicolons and the new one goes last. The one that does not exist is
    // kept, as OK does not drop it.
    const char* const expected = "/usr/share/doc;/no/such/folder;/picked";
    EXPECT_EQ(shown, QStringList({"/usr/share/doc", "/no/such/folder", "/picked"}));
    EXPECT_EQ(window.widget.LineEdit(kSources)->text().toStdString(), expected);
    EXPECT_EQ(window.Value(kSources), expected);
    EXPECT_EQ(window.modified, 1);
    EXPECT_THAT(host.Problems(), IsEmpty());
}

TEST(DirectorySetDialog, CancelGivesFalseAndAnEmptyResult) {
    InstallDirectorySetDialog(std::make_shared<TQtDirectorySetDialogRunner>());
    ScriptedUserInterfaceHost host;
    ScopedUIHost scope(host);
    host.ExpectDialog("Sources", true, "/picked");
    // Starts as true, so the check at the end fails if the modal answer never got as far as
    // reading the action.
    bool moveUpEnabled = true;
    WhenModal([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TDirectorySetDialog*>(modal);
        ASSERT_TRUE(dialog);
        QTreeWidget* list = dialog->List();
        // Choosing the first row leaves nothing above it to change places with, so moving up has
        // to be disabled.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
        moveUpEnabled = dialog->UpAction()->isEnabled();
        // A folder is added before Cancel, so there is a real change to throw away.
        QTest::mouseClick(dialog->ButtonOf(dialog->NewAction()), Qt::LeftButton);
        QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    });
    // Filled beforehand to show that Cancel empties the result and does not just leave it alone.
    std::string result = "left over";
    EXPECT_FALSE(EditDirectorySet("Sources", "/a;/b", result));
    InstallDirectorySetDialog(nullptr);
    EXPECT_EQ(result, "");
    EXPECT_FALSE(moveUpEnabled);
    EXPECT_THAT(host.Problems(), IsEmpty());
}

TEST(DirectorySetDialog, ClosingOtherwiseThanWithCancelAcceptsTheList) {
    InstallDirectorySetDialog(std::make_shared<TQtDirectorySetDialogRunner>());
    WhenModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<TDirectorySetDialog*>(modal);
        ASSERT_TRUE(dialog);
        // Escape would reject an ordinary Qt dialog. Here only the Cancel button does, so the call
        // returns true.
        QTest::keyClick(dialog->List(), Qt::Key_Escape);
    });
    std::string result;
    // The entry between the two semicolons is a blank and is dropped on the way: "/a; ;/b" comes
    // back as "/a;/b".
    EXPECT_TRUE(EditDirectorySet("Sources", "/a; ;/b", result));
    InstallDirectorySetDialog(nullptr);
    EXPECT_EQ(result, "/a;/b");
}

}  // namespace
}  // namespace vessaro
