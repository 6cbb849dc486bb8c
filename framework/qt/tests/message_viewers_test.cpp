// The message grid and the correct-and-retry window, driven through their
// widgets: kinds, Enter on a message, typing a fix, F5, the close question.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "foundation/host/scripted_host.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/messages/error_viewer.h"
#include "framework/qt/message_grid_widget.h"
#include "framework/qt/retry_window.h"
#include "framework/qt/sample_messages.h"
#include "framework/qt/text_control.h"
#include "gmock/gmock.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using ::testing::IsEmpty;

// The item rectangle is in viewport coordinates, so the click goes to the viewport and not to the
// list itself. A missing row fails here, but ASSERT_TRUE leaves only this helper and the calling
// test runs on.
void Click(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    ASSERT_TRUE(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

QStringList Descriptions(QTreeWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(0);
    return texts;
}

TEST(MessageGridWindow, AKindShowsItsMessagesAndEnterSelectsTheRangeInTheText) {
    TTextControl editor;
    editor.SetText(SampleTopicText());
    IntfPtr<TqsExpressMessageGrid> grid(new TqsExpressMessageGrid);
    // The helper works on the address of the local editor. The test takes it out of the grid again
    // at its end, while the editor still exists.
    grid->SetHighlighterHelper(
        IntfPtr<IqsMessageViewerHighlighterHelper>(new TqsTrivialSyntaxMemoMessageHighlighterHelper(&editor)));
    const auto source = IntfPtr<IqsSourceInfo>(new TqsSourceInfo("topic", false, "", true));
    grid->ShowMessages(SampleTopicMessages(source));
    TMessageGridWidget widget(*grid);
    widget.show();

    // Row 0 is the kind shown at first, without a click. Column 1 of a kind row holds its number
    // of messages, here 2 for the two errors whose descriptions are compared next.
    EXPECT_EQ(widget.KindList()->topLevelItem(0)->text(1), "2");
    EXPECT_EQ(Descriptions(widget.MessageList()),
              QStringList({"End tag </titel> does not match <title>", "Element <seealso> is not closed"}));
    Click(widget.KindList(), 1);
    EXPECT_EQ(Descriptions(widget.MessageList()), QStringList({"Unknown element <x> is shown as text"}));
    Click(widget.KindList(), 2);
    EXPECT_EQ(Descriptions(widget.MessageList()), QStringList({"Consider <c> for the name of a property"}));

    Click(widget.KindList(), 0);
    Click(widget.MessageList(), 1);
    QTest::keyClick(widget.MessageList(), Qt::Key_Return);
    // The line break in the search text picks the tag that ends its line. Only the tag's 9 bytes
    // belong to the message, so the selection ends at start + 9, before the CR LF.
    const int start = static_cast<int>(SampleTopicText().find("<seealso>\r\n"));
    EXPECT_EQ(editor.SelectionStart(), start);
    EXPECT_EQ(editor.SelectionEnd(), start + 9);
    const int first = static_cast<int>(SampleTopicText().find("</titel>"));
    // Enter selects one message, but the marks cover both errors of the kind. The ranges exclude
    // their end: the 8 bytes of the misspelt tag give first to first + 8.
    EXPECT_EQ(editor.MarkedRanges(), (std::vector<std::pair<int, int>>{{first, first + 8}, {start, start + 9}}));
    grid->SetHighlighterHelper(nullptr);
}

struct Document : TInterfacedObject {};

// Answers a retry with the sample's messages that the text still deserves,
// and records retries and saves.
struct Controller : TInterfacedObject, IqsSaveAndRetryController {
    // Each retry hands out this same object, so a test can tell by comparing pointers that the
    // viewer's result came from here.
    IntfPtr<IInterface> document{new Document};
    std::vector<std::string> retried, saved;
    void SaveText(const std::string& text) override { saved.push_back(text); }
    // Hands back the document even when errors remain, so the messages alone tell a failed retry
    // from a good one. The unnamed int reference is left as the caller set it.
    void Retry(IntfPtr<IqsSourceInfo>, const std::string& text, IntfPtr<IInterface>& result, int&,
               IntfPtr<IqsProcessingMessages>& messages) override {
        retried.push_back(text);
        result = document;
        // The sample's messages whose marked bytes are still in place.
        const auto all = SampleTopicMessages(IntfPtr<IqsSourceInfo>(new TqsSourceInfo("text in error viewer", false, "", true)));
        const std::string original = SampleTopicText();
        messages = IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages);
        for (int i = 0; i < all->Count(); ++i) {
            auto m = all->GetMessage(i);
            const auto at = static_cast<size_t>(m->GetOffset()), length = static_cast<size_t>(m->GetLength());
            // Bytes are compared at the message's offset in the untouched sample, so a fix keeps
            // the later messages in place only if it has the length of what it replaces. The
            // compare call throws if the offset lies beyond the end of the text, so a test must
            // not shorten the text that far.
            if (text.compare(at, length, original, at, length) == 0) messages->Add(m);
        }
    }
    bool CanSave() override { return true; }
    bool CanRetry() override { return true; }
    std::string GetFileName() override { return "shape.xml"; }
    bool PromptSaveOnClose() override { return true; }
};

// The scope refers to the host and is declared after it, so it ends first. The controller is kept
// here so that the tests can read its records once the window has gone.
struct RetryWindowTest : ::testing::Test {
    testing_support::ScratchDirectory dir;
    IntfPtr<Controller> controller{new Controller};
    IntfPtr<TqsSyntaxMemoMessageViewer> viewer{new TqsSyntaxMemoMessageViewer(std::make_shared<TQtRetryWindowRunner>())};
    ScriptedUserInterfaceHost host;
    ScopedUIHost scope{host};

    // Shows the messages of the sample file in the retry window and runs
    // script inside its modal loop; a window the script leaves open is
    // closed by force and fails the test.
    void Run(const std::function<void(TRetryDialog&)>& script) {
        const std::string file = dir.Write("shape.xml", SampleTopicText());
        viewer->SetController(controller);
        // Set before ShowMessages, which returns only when the window has closed; the timer then
        // fires inside that call. The captured references stay valid because Run is still waiting
        // on the stack.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TRetryDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            // A widget gets the keyboard focus only in the active window, so the scripts' setFocus
            // calls depend on this.
            QApplication::setActiveWindow(dialog);
            script(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the retry window stayed open";
                dialog->done(0);
            }
        });
        viewer->ShowMessages(SampleTopicMessages(IntfPtr<IqsSourceInfo>(new TqsSourceInfo(file, true, "", true))));
    }
};

TEST_F(RetryWindowTest, TypedFixesAndF5CloseTheWindowAndHandBackTheDocument) {
    Run([&](TRetryDialog& dialog) {
        TTextControl& editor = *dialog.Editor();
        QTreeWidget* list = dialog.Grid()->MessageList();
        EXPECT_EQ(editor.GetText(), SampleTopicText());
        const int first = static_cast<int>(SampleTopicText().find("</titel>"));
        EXPECT_EQ(editor.SelectionStart(), first);  // the first error is chosen on showing
        editor.setFocus();
        // The typed tag replaces the selected one. Both have 8 bytes, so the second error keeps
        // its offset and the controller still finds it on the retry.
        QTest::keyClicks(&editor, QStringLiteral("</title>"));
        QTest::keyClick(&editor, Qt::Key_F5);  // one error left: the window stays
        // A failure here leaves only the script; Run then finds the window open and closes it.
        ASSERT_EQ(controller->retried.size(), 1u);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(list->topLevelItemCount(), 1);
        // Enter on the remaining error selects it; the fix is typed over it.
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(0));
        QTest::keyClick(list, Qt::Key_Return);
        editor.setFocus();
        QTest::keyClicks(&editor, QStringLiteral("</seealso>"));
        // Without errors the window closes, asking first about the changed text.
        host.ExpectMessage("Save changes to: shape.xml?", DialogResult::Yes);
        QTest::keyClick(&editor, Qt::Key_F5);
    });
    // One save holding the fully corrected text: the first F5, with an error left, has saved
    // nothing.
    EXPECT_EQ(controller->saved, std::vector<std::string>{CorrectedSampleTopicText()});
    ASSERT_EQ(controller->retried.size(), 2u);
    EXPECT_EQ(controller->retried[1], CorrectedSampleTopicText());
    EXPECT_EQ(viewer->GetResultDocument(), controller->document);
    EXPECT_THAT(host.Problems(), IsEmpty());
}

TEST_F(RetryWindowTest, AChangedTextClosedAsksToSaveIt) {
    Run([&](TRetryDialog& dialog) {
        dialog.Editor()->setFocus();
        QTest::keyClicks(dialog.Editor(), QStringLiteral("x"));
        EXPECT_TRUE(dialog.SaveAction()->isEnabled());
        // Two answers are queued one at a time, each just before the close that asks for it.
        // Cancel must leave the text changed, or the second close would have nothing to ask about.
        host.ExpectMessage("Save changes to: shape.xml?", DialogResult::Cancel);
        dialog.close();
        EXPECT_TRUE(dialog.isVisible());  // cancelled: the window stays
        host.ExpectMessage("Save changes to: shape.xml?", DialogResult::Yes);
        dialog.close();
    });
    ASSERT_EQ(controller->saved.size(), 1u);
    std::string typed = SampleTopicText();  // "x" replaced the selected first error
    // The 8 bytes of the wrong tag become one, because the first error is selected when the window
    // opens and typing replaces the selection.
    typed.replace(typed.find("</titel>"), 8, "x");
    EXPECT_EQ(controller->saved[0], typed);
    // A document comes only from a retry, and this test never presses F5; saving alone gives none.
    EXPECT_EQ(viewer->GetResultDocument(), nullptr);
    EXPECT_THAT(host.Problems(), IsEmpty());
}

}  // namespace
}  // namespace vessaro
