// The text editors through their real windows, opened by the documents'
// Open: the replace window from Ctrl+R replaces all and the file saves and
// reopens as replaced; the find window and F3; the window's actions and
// popup; a message picked in the message grid opens its file with the
// selection on it.

#include <QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include "editors/qt/find_dialog.h"
#include "editors/qt/install_windows.h"
#include "editors/qt/replace_dialog.h"
#include "editors/qt/text_editor_window.h"
#include "editors/text/find_replace_settings.h"
#include "editors/text/message_highlighter_helper.h"
#include "editors/text/standard_controller.h"
#include "editors/text/tests/text_editors_fixture.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "framework/components/services.h"
#include "framework/messages/message_grid.h"
#include "framework/qt/message_grid_widget.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

// Adds the Qt windows to the shared editor fixture. The window openers and the find and replace
// settings are global, so both are put back after each test.
class TextEditorWindow : public TextEditorsFixture {
protected:
    void SetUp() override {
        TextEditorsFixture::SetUp();
        InstallEditorsWindows();
        // The settings hold the history of searches and replacements. Cleared here, they let a
        // test rely on its own entry being the first in the list.
        FindReplaceSettings() = {};
    }
    void TearDown() override {
        // The windows are uninstalled before the base fixture takes down what it has set up, the
        // reverse of the order in SetUp.
        InstallTextEditorForms(nullptr);
        SetFindWindowOpener(nullptr);
        SetReplaceWindowOpener(nullptr);
        FindReplaceSettings() = {};
        TextEditorsFixture::TearDown();
    }
    // Opens the file through the documents and shows its window with the
    // focus in the memo.
    TfrmTextEditor* OpenShown(const std::string& path) {
        // The reference returned by Open ends with this statement. The editor stays usable because
        // the application's documents keep the document open.
        TqsTextEditor* editor = EditorOf(Open(path).get());
        if (!editor) return nullptr;
        // The control is taken to be a widget, and the dynamic_cast then checks that it is this
        // kind of window. Callers get null if it is not, or if the document has no text editor.
        auto* window = dynamic_cast<TfrmTextEditor*>(static_cast<QWidget*>(editor->GetControl()));
        if (!window) return nullptr;
        window->resize(500, 300);
        window->show();
        window->activateWindow();
        window->SyntaxMemo1()->setFocus();
        QApplication::processEvents();
        return window;
    }
    static std::string Text(TfrmTextEditor* window) { return window->SyntaxMemo1()->Memo().GetText(); }
    static std::string Selected(TfrmTextEditor* window) { return window->SyntaxMemo1()->Memo().SelText(); }
};

// "Width" and "Height" each occur twice, Height at 25 and 58. The line ends are mixed on purpose,
// two \r\n and one \n, so that comparing whole texts also shows whether saving and loading keep
// them.
const std::string kUnit = "unit Shapes;\r\nvar Width, Height: Integer;\r\nbegin Width := Height * 2; end.\n";

TEST_F(TextEditorWindow, CtrlROpensTheReplaceWindowWhoseReplaceAllSavesAndReopens) {
    const std::string path = dir.Write("Shapes.pas", kUnit);
    TfrmTextEditor* window = OpenShown(path);
    ASSERT_TRUE(window);
    QTest::keyClick(window->SyntaxMemo1(), Qt::Key_R, Qt::ControlModifier);
    // The dialog is a child of the memo it works on, which is how the test gets hold of it.
    auto* dialog = window->SyntaxMemo1()->findChild<TfrmSyntaxMemoReplaceDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Find and replace text...");
    // With nothing to search for, both buttons are off. Typing in the find box turns them on.
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
    EXPECT_FALSE(dialog->ReplaceAllButton()->isEnabled());
    // The lower case "width" must find "Width", as case does not matter with the settings cleared
    // in SetUp.
    QTest::keyClicks(dialog->FindBox()->lineEdit(), QStringLiteral("width"));
    EXPECT_TRUE(dialog->ReplaceAllButton()->isEnabled());
    QTest::keyClicks(dialog->ReplaceBox()->lineEdit(), QStringLiteral("Breadth"));
    QTest::mouseClick(dialog->ReplaceAllButton(), Qt::LeftButton);
    const std::string replaced = "unit Shapes;\r\nvar Breadth, Height: Integer;\r\nbegin Breadth := Height * 2; end.\n";
    EXPECT_EQ(Text(window), replaced);
    EXPECT_TRUE(dialog->PromptBox()->isEnabled());
    IntfPtr<IqsDocument> document = app->GetDocuments()->FindByFileName(path, nullptr);
    EXPECT_TRUE(document->GetModified());
    // The latest search is put at the top of the box's history.
    EXPECT_EQ(dialog->FindBox()->itemText(0), "width");
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());

    document->Save();
    EXPECT_FALSE(document->GetModified());
    // Closed without saving, so what is read from the file below can only come from the Save
    // above.
    document->Close(soDontSave);
    EXPECT_EQ(dir.Read("Shapes.pas"), replaced);
    TfrmTextEditor* again = OpenShown(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(Text(again), replaced);

    // The next replace window of any editor starts with the history.
    QTest::keyClick(again->SyntaxMemo1(), Qt::Key_R, Qt::ControlModifier);
    // This is a new window with a new dialog, so the history can only have come from the shared
    // settings.
    auto* next = again->SyntaxMemo1()->findChild<TfrmSyntaxMemoReplaceDialog*>();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->FindBox()->itemText(0), "width");
    EXPECT_EQ(next->ReplaceBox()->itemText(0), "Breadth");
}

TEST_F(TextEditorWindow, TheFindWindowFindsAndF3FindsTheNextMatch) {
    TfrmTextEditor* window = OpenShown(dir.Write("Shapes.pas", kUnit));
    ASSERT_TRUE(window);
    window->FindAction()->trigger();
    auto* dialog = window->SyntaxMemo1()->findChild<TFindTextDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Find text");
    QTest::keyClicks(dialog->FindBox()->lineEdit(), QStringLiteral("Height"));
    QTest::mouseClick(dialog->FindNextButton(), Qt::LeftButton);
    TqsSyntaxMemo& memo = window->SyntaxMemo1()->Memo();
    // The search starts at the top of the text and stops at the first Height, at 25, in the
    // variable list.
    EXPECT_EQ(memo.SelStart(), static_cast<int>(kUnit.find("Height")));
    QTest::keyClick(dialog, Qt::Key_Escape);
    // The key has to go to the memo, not to the dialog just closed. F3 repeats the last search
    // from the current match and reaches the second Height, at 58.
    window->SyntaxMemo1()->setFocus();
    QTest::keyClick(window->SyntaxMemo1(), Qt::Key_F3);
    EXPECT_EQ(memo.SelStart(), static_cast<int>(kUnit.rfind("Height")));
    EXPECT_EQ(Selected(window), "Height");
}

TEST_F(TextEditorWindow, TheWindowHasItsActionsInItsPopup) {
    TfrmTextEditor* window = OpenShown(dir.Write("page.html", "<p>text</p>"));
    ASSERT_TRUE(window);
    QStringList captions;
    // Separators are written as a dash, so one comparison covers the captions, their order and
    // their grouping.
    for (QAction* action : window->Popup()->actions()) captions << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(captions, QStringList({"Close", "-", "Find...", "Replace...", "-", "Properties..."}));
    EXPECT_EQ(window->CloseAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+F4")));
    EXPECT_EQ(window->CloseAction()->toolTip(), "Close Current Window");
    EXPECT_EQ(window->ReplaceAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    for (QAction* action : {window->CloseAction(), window->FindAction(), window->ReplaceAction(),
                            window->PropertiesAction()})
        EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
    // This is an HTML page, and its memo wraps long lines.
    EXPECT_TRUE(window->SyntaxMemo1()->Memo().WordWrap());
    // Closing the window closes its document too, which leaves none open. The window must not be
    // used after this line.
    window->CloseAction()->trigger();
    EXPECT_EQ(app->GetDocuments()->GetCount(), 0);
}

TEST_F(TextEditorWindow, AMessagePickedInTheGridOpensItsFileWithTheSelectionOnIt) {
    // The service is registered before the grid gets its messages. The marked ranges checked at
    // the end depend on the highlighting it provides.
    app->GetServices()->Register(kHighlighterHelperServiceID, MakeInterface<TqsQ4XMessageViewerHighlighterHelper>());
    const std::string path = dir.Write("Shapes.pas", kUnit);
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    for (const char* word : {"Integer", "Height * 2"}) {
        // Each message carries the start and length of its word: "Height * 2" starts at 58 and is
        // 10 characters long. These numbers later become the selection.
        IntfPtr<IqsProcessingMessage> message = TqsProcessingMessage::CreateError(
            std::string("Wrong: ") + word, static_cast<int>(kUnit.find(word)), static_cast<int>(strlen(word)));
        // The path in the source info leads from the message to the file. No document is open yet,
        // so picking the message has to open it.
        message->SetSourceInfo(IntfPtr<IqsSourceInfo>(new TqsSourceInfo(path, true, "", false)));
        messages->Add(message);
    }
    IntfPtr<TqsExpressMessageGrid> grid(new TqsExpressMessageGrid);
    grid->ShowMessages(messages);
    TMessageGridWidget widget(*grid);
    widget.show();
    QTreeWidget* list = widget.MessageList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // The item's rectangle is in the coordinates of the list's viewport, so the clicks go to the
    // viewport and not to the list itself.
    const QRect second = list->visualItemRect(list->topLevelItem(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());

    IntfPtr<IqsDocument> document = app->GetDocuments()->FindByFileName(path, nullptr);
    ASSERT_TRUE(document);
    TqsTextEditor* editor = EditorOf(document.get());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Memo().SelText(), "Height * 2");
    auto* window = static_cast<TfrmTextEditor*>(static_cast<QWidget*>(editor->GetControl()));
    EXPECT_EQ(window->SyntaxMemo1()->Memo().SelStart(), static_cast<int>(kUnit.find("Height * 2")));
    // Both messages are marked in the text, although only the second was picked.
    EXPECT_EQ(window->SyntaxMemo1()->MarkedRanges().size(), 2u);
    // The marks belong to the messages in the grid, so clearing it must also remove them from the
    // window that is already open.
    grid->Clear();
    EXPECT_TRUE(window->SyntaxMemo1()->MarkedRanges().empty());
}

}  // namespace
}  // namespace vessaro
