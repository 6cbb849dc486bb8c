// The parsing kit's correct-and-retry window over a template load, driven
// through its widgets: a typed fix, F5 between the panes, Retry, the message
// that has no line, the close question.

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <sstream>

#include "foundation/base/errors.h"
#include "foundation/host/scripted_host.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/qt/text_control.h"
#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "output/qt/simple_message_viewer_dialog.h"
#include "output/templato/templato_demo_objects.h"

namespace vessaro {
namespace {

using ::testing::IsEmpty;

const std::string kBroken = "<Template Name=T>\r\n[%Demo.Age%]\r\n</Template>\r\n";
const std::string kFixed = "<Template Name=T>\r\n[%Demo.Name%]\r\n</Template>\r\n";

// Members are destroyed in reverse order, so engine goes before the stream it was built over, and
// scope before the host it refers to.
struct RetryDialogTest : ::testing::Test {
    testing_support::ScratchDirectory scratch;
    ScriptedUserInterfaceHost host;
    ScopedUIHost scope{host};
    std::ostringstream out;
    TDemoTemplatoEngine engine{out};
    // Set just before the script starts, so a test can tell a script that passed from a window
    // that never opened.
    bool ran = false;

    RetryDialogTest() { engine.SetMessageViewerRunner(std::make_shared<TQtSimpleMessageViewerRunner>()); }

    // Loads the template file with the window's script run inside its modal
    // loop; a window the script leaves open is closed by force and fails.
    bool Load(const std::string& file, const std::function<void(TSimpleMessageViewerDialog&)>& script) {
        // Queued before the load, which blocks in the window's modal loop; the timer fires inside
        // that loop, when the dialog is already the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TSimpleMessageViewerDialog*>(QApplication::activeModalWidget());
            // Leaves only this lambda, before the null pointer could be used; the load itself goes
            // on.
            ASSERT_TRUE(dialog);
            // The scripts check hasFocus(), and a widget has the focus only while its window is
            // the active one.
            QApplication::setActiveWindow(dialog);
            ran = true;
            script(*dialog);
            // A failed ASSERT in the script returns from the script alone and may leave the window
            // up. Ending it here lets the modal loop finish, so the test fails instead of hanging.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the retry window stayed open";
                dialog->done(0);
            }
        });
        return engine.LoadTemplateFile(file);
    }
};

// A missing row gives an empty list, so a test asserts the row count before it indexes the result.
QStringList Row(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    return item ? QStringList{item->text(0).trimmed(), item->text(1)} : QStringList{};
}

TEST_F(RetryDialogTest, ATypedFixRetriedClosesTheWindowAndTheLoadSucceeds) {
    const std::string file = scratch.Write("T.tpl", kBroken);
    const bool loaded = Load(file, [&](TSimpleMessageViewerDialog& dialog) {
        TTextControl& editor = *dialog.Editor();
        QTreeWidget* list = dialog.List();
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Syntax errors in " + file);
        EXPECT_EQ(editor.GetText(), kBroken);
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(Row(list, 0)[1], "2");
        EXPECT_EQ(list->headerItem()->text(0), "Description");
        EXPECT_EQ(list->headerItem()->text(1), "LineNr");
        EXPECT_TRUE(dialog.SaveButton()->isEnabled());
        EXPECT_TRUE(editor.hasFocus());  // the first message chosen, the editor ready

        // The offset counts the line break as two characters: 17 for the first line, 2 for "\r\n"
        // and 7 for "[%Demo." put "Age" at 26. Typing over the three selected characters turns
        // kBroken into kFixed.
        const int age = static_cast<int>(kBroken.find("Age"));
        editor.SetSelection(age, 3);
        QTest::keyClicks(&editor, QStringLiteral("Name"));
        EXPECT_EQ(editor.GetText(), kFixed);
        QTest::keyClick(&editor, Qt::Key_F5);
        EXPECT_TRUE(list->hasFocus());
        QTest::keyClick(list, Qt::Key_F5);
        EXPECT_TRUE(editor.hasFocus());

        // The answer is scripted before the click, because the question is asked while the click
        // is still being handled. Yes is what writes the corrected text to the file, checked after
        // the load.
        host.ExpectMessage("Save changes?", DialogResult::Yes);
        QTest::mouseClick(dialog.RetryButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(loaded);
    EXPECT_NE(engine.FindTemplate("T"), nullptr);
    EXPECT_EQ(scratch.Read("T.tpl"), kFixed);
    EXPECT_THAT(host.Problems(), IsEmpty());
}

TEST_F(RetryDialogTest, AMessageWithoutALineIsListedEmptyAndPutsTheCaretAtTheEnd) {
    const std::string file = scratch.Write("T.tpl", kBroken);
    // The command is never closed: the lexer's message stands past the end of the text.
    const std::string open = "<Template Name=T>[%Demo.Name";
    // The window is closed with the text still in error, so the load ends in EAbort instead of
    // returning false.
    EXPECT_THROW(Load(file, [&](TSimpleMessageViewerDialog& dialog) {
                     dialog.Editor()->SetText(open);
                     // The new text fails to parse as well, so Retry leaves the window open and
                     // refills the list, now with two messages instead of one.
                     QTest::mouseClick(dialog.RetryButton(), Qt::LeftButton);
                     QTreeWidget* list = dialog.List();
                     ASSERT_EQ(list->topLevelItemCount(), 2);
                     EXPECT_EQ(Row(list, 0), QStringList({"%] expected.", "1"}));
                     EXPECT_EQ(Row(list, 1), QStringList({"Unexpected lexeme. Identifier, '.', '>>' or '%]' expected.", ""}));
                     // An item view takes its mouse events on the viewport, and visualItemRect
                     // gives its rectangle in the viewport's coordinates.
                     QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                       list->visualItemRect(list->topLevelItem(1)).center());
                     // The text has 28 characters, 17 of the tag and 11 of the open command. Start
                     // and end both at 28 mean a bare caret behind the last one, with nothing
                     // selected.
                     EXPECT_EQ(dialog.Editor()->SelectionStart(), static_cast<int>(open.size()));
                     EXPECT_EQ(dialog.Editor()->SelectionEnd(), static_cast<int>(open.size()));
                     // SetText has changed the text, so closing asks; No closes the window without
                     // saving.
                     host.ExpectMessage("Save changes?", DialogResult::No);
                     dialog.close();
                 }),
                 EAbort);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(engine.IsLoaded());
    EXPECT_THAT(host.Problems(), IsEmpty());
}

TEST_F(RetryDialogTest, ClosingAChangedTextAsksAndCancelKeepsTheWindow) {
    const std::string file = scratch.Write("T.tpl", kBroken);
    EXPECT_THROW(Load(file, [&](TSimpleMessageViewerDialog& dialog) {
                     QTest::keyClicks(dialog.Editor(), QStringLiteral("x"));
                     // Cancel refuses the close, so the window stays visible and the second close
                     // asks again, which needs an answer of its own.
                     host.ExpectMessage("Save changes?", DialogResult::Cancel);
                     dialog.close();
                     EXPECT_TRUE(dialog.isVisible());
                     host.ExpectMessage("Save changes?", DialogResult::No);
                     dialog.close();
                     EXPECT_FALSE(dialog.isVisible());
                 }),
                 EAbort);
    // The typed "x" was given up with No, so the file still holds the text it was written with.
    EXPECT_EQ(scratch.Read("T.tpl"), kBroken);
    EXPECT_THAT(host.Problems(), IsEmpty());
}

}  // namespace
}  // namespace vessaro
