// A topic file that is not help-source XML opened from the window's File >
// Open: Yes opens it in the real HTML text editor, whose text takes the
// keyboard; No opens nothing.

#include <QAction>
#include <QApplication>
#include <QTest>

#include <string>

#include "editors/qt/install_windows.h"
#include "editors/qt/text_editor_window.h"
#include "editors/schemas/script_addins.h"
#include "editors/text/text_editor_addins.h"
#include "framework/application/document_interfaces.h"
#include "framework/application/view_container.h"
#include "framework/components/addin_interfaces.h"
#include "framework/qt/install_viewers.h"
#include "mainwindow/qt/output_combo.h"
#include "mainwindow/qt/tests/main_window_fixture.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using namespace testing_support;

// Opens a malformed topic file through the main window's own action while a scripted host answers
// the file dialog and the repair question. The fixture registers the view container and the text
// editor add-ins by hand, so that a Yes has a real window to open into. One test runs both answers
// in turn and looks at the open documents and at where the keyboard focus ends up. TearDown undoes
// the setup from the inside out: documents, containers, then the form hooks.
constexpr int kHTMLTextEditorKind = 4;

class TopicFileRepair : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The schemas the repair question parses with.
        Registry();
        InstallFrameworkViewers();
        InstallEditorsWindows();
        app->RegisterInternalAddIn(kViewContainerAddInsCategory,
                                   IntfPtr<IInterface>(static_cast<IqsComponent*>(new TqsMultiDocContainerAddIn)))
            ->SetInstalled(true);
        app->RegisterInternalAddIn(
               kDocumentEditorAddInsCategory,
               IntfPtr<IInterface>(static_cast<IqsComponent*>(new TqsTextEditorAddIn(kHTMLTextEditorKind))))
            ->SetInstalled(true);
        // A function-local static is initialised once per process, so the scripts are not queued
        // again when SetUp runs for another test.
        static const bool queued = [] {
            QueueSyntaxMemoScripts();
            return true;
        }();
        (void)queued;
        app->RegisterAutoRegistered(true);
    }
    void TearDown() override {
        app->GetDocuments()->CloseAll(soDontSave);
        // Takes item 0 each time because the list shrinks with every removal; a rising index would
        // skip entries.
        const IntfPtr<IqsViewContainers> containers = app->GetDocViewManager()->GetViewContainers();
        while (containers->GetCount() > 0) containers->Remove(containers->GetItem(0).get());
        InstallTextEditorForms(nullptr);
        InstallViewContainerForms(nullptr);
        EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
        MainWindowFixture::TearDown();
    }
};

TEST_F(TopicFileRepair, YesOpensTheFileInTheTextEditorWhoseTextTakesTheKeyboard) {
    window->activateWindow();
    // Qt reports no focus widget while none of the application's windows is active, so the focus
    // checks below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const std::string file = scratch.Write("Broken.topics", "just some notes\n");
    // No comes first, so that a document count of 0 can be expected before Yes opens one.
    for (const DialogResult answer : {DialogResult::No, DialogResult::Yes}) {
        SCOPED_TRACE(answer == DialogResult::Yes ? "Yes" : "No");
        // Gives both passes a known starting point: after No the focus must still be here, after
        // Yes it must have moved.
        window->OutputCombo()->setFocus();
        host.ExpectDialog("", true, file);
        host.ExpectMessage(file + " is not help-source XML: '<' expected, 'j' found (line 1, column 1). Open it in "
                                  "the text editor to repair it?",
                           answer);
        window->ActionOf("acProjectOpen")->trigger();
        LetEventsRun();
        EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
        if (answer == DialogResult::No) {
            EXPECT_EQ(app->GetDocuments()->GetCount(), 0);
            EXPECT_EQ(QApplication::focusWidget(), window->OutputCombo());
            continue;
        }
        const IntfPtr<IqsDocumentView> view = app->GetActiveDocumentView();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->GetDocument()->GetFileName(), file);
        // The cast yields null for any other kind of window, so a view that is not the text editor
        // fails at the assertion.
        auto* form = dynamic_cast<TfrmTextEditor*>(static_cast<QWidget*>(view->GetControl()));
        ASSERT_TRUE(form);
        QWidget* text = form->SyntaxMemo1();
        QWidget* focus = QApplication::focusWidget();
        // The memo may hand the focus to a widget inside it, so a descendant counts as well as the
        // memo itself.
        EXPECT_TRUE(focus && (focus == text || text->isAncestorOf(focus)))
            << (focus ? focus->metaObject()->className() : "no focus");
    }
}

}  // namespace
}  // namespace vessaro
