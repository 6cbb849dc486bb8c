// The view container and the debug viewers, driven through their widgets
// over the sample workbench: closing a tab, choosing a tab, each debug
// viewer opened from its simple action.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "foundation/host/scripted_host.h"
#include "framework/actions/simple_action.h"
#include "framework/qt/debug_viewer_windows.h"
#include "framework/qt/sample_viewers.h"
#include "framework/qt/view_container_window.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

QStringList TabTexts(QTabBar* tabs) {
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    return texts;
}

QStringList Column(QTreeWidget* tree, int column) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) texts << tree->topLevelItem(i)->text(column);
    return texts;
}

QStringList Captions(QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

// Without an active view the name is "none", so a comparison fails with a readable text instead of
// going through a null pointer.
std::string ActiveName(TqsMultiDocContainer& container) {
    IntfPtr<IqsDocumentView> view = container.GetActiveView();
    return view ? view->GetDocument()->GetName() : "none";
}

// Goes from the component to its active instance and asks that for the action interface. An action
// that opens a modal window returns only once the window has closed, so its timer must be set
// before this call.
void Execute(SampleWorkbench& bench, const std::string& name) {
    IntfPtr<IQ4XComponent> component = bench.DebugAction(name);
    IntfPtr<IqsSimpleAction> action = Supports<IqsSimpleAction>(component->GetActiveInstance().get());
    ASSERT_TRUE(action);
    action->Execute(component.get());
}

class ViewContainerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Shapes.pas", "Fonts.xml", "Notes.txt"}) bench.Open(name, std::string("text of ") + name);
        container = bench.Container();
        ASSERT_TRUE(container);
        // The cast is unchecked: the container's control has to be this window class, and the
        // check below only catches null.
        window = static_cast<TViewContainerWindow*>(container->GetControl());
        ASSERT_TRUE(window);
        window->resize(480, 200);
        window->show();
        // The clicks are aimed at tab rectangles and the tests ask which editor is visible, so the
        // window must really be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // The number is the tab's present position, so after a tab is closed the same number can mean
    // another document. The cast relies on the sample's views being plain text editors.
    QPlainTextEdit* Editor(int tab) { return static_cast<QPlainTextEdit*>(container->TabView(tab)->GetControl()); }

    // The bench is the source of the container and the window, which are kept as plain pointers
    // and are good only as long as it exists.
    SampleWorkbench bench;
    TqsMultiDocContainer* container = nullptr;
    TViewContainerWindow* window = nullptr;
};

TEST_F(ViewContainerWindow, TheTabsShowTheDocumentsAndTheLastOpenedIsActive) {
    // A tab shows the document's name without its extension.
    EXPECT_EQ(TabTexts(window->Tabs()), (QStringList{"Shapes", "Fonts", "Notes"}));
    EXPECT_EQ(window->Tabs()->currentIndex(), 2);
    EXPECT_FALSE(window->Tabs()->tabIcon(1).isNull());
    EXPECT_EQ(container->TabImage(1), 1);
    EXPECT_TRUE(Editor(2)->isVisible());
    EXPECT_FALSE(Editor(0)->isVisible());
    EXPECT_EQ(Editor(2)->toPlainText(), "text of Notes.txt");
}

TEST_F(ViewContainerWindow, ClickingATabActivatesItsDocument) {
    QTest::mouseClick(window->Tabs(), Qt::LeftButton, {}, window->Tabs()->tabRect(0).center());
    EXPECT_EQ(ActiveName(*container), "Shapes");
    // The click has to reach both the container and the application, which each keep an active
    // document.
    EXPECT_EQ(bench.App().GetActiveDocument()->GetName(), "Shapes");
    EXPECT_TRUE(Editor(0)->isVisible());
    EXPECT_FALSE(Editor(2)->isVisible());
}

TEST_F(ViewContainerWindow, ClosingTheActiveOfThreeTabsActivatesItsRightNeighbour) {
    // The document opened last is the active one, so the first tab has to be chosen before closing
    // it can test the active case.
    QTest::mouseClick(window->Tabs(), Qt::LeftButton, {}, window->Tabs()->tabRect(0).center());
    ASSERT_EQ(ActiveName(*container), "Shapes");
    QWidget* close = window->Tabs()->tabButton(0, QTabBar::RightSide);
    ASSERT_TRUE(close);
    QTest::mouseClick(close, Qt::LeftButton);

    EXPECT_EQ(TabTexts(window->Tabs()), (QStringList{"Fonts", "Notes"}));
    // The index stays 0 but now means the former second tab. Editor(1) below is therefore Notes,
    // which remains hidden.
    EXPECT_EQ(window->Tabs()->currentIndex(), 0);
    EXPECT_EQ(ActiveName(*container), "Fonts");
    EXPECT_EQ(bench.App().GetActiveDocument()->GetName(), "Fonts");
    EXPECT_EQ(bench.App().GetDocuments()->GetCount(), 2);
    EXPECT_TRUE(Editor(0)->isVisible());
    EXPECT_FALSE(Editor(1)->isVisible());
}

// A changed document's tab is marked, and unmarked when it is back to its
// saved text; the marks follow once the loop goes idle.
TEST_F(ViewContainerWindow, AChangedDocumentsTabIsMarked) {
    // The loop runs until it has nothing to do (and waits for the timer).
    auto runLoop = [] {
        QEventLoop loop;
        // The delay gives the loop time to run out of events and go idle before it quits. Quitting
        // at once could end it before the marks are brought up to date.
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    };
    const IntfPtr<IqsDocument> fonts = container->TabView(1)->GetDocument();
    fonts->SetModified(true);
    runLoop();
    EXPECT_EQ(TabTexts(window->Tabs()), (QStringList{"Shapes", "*Fonts", "Notes"}));
    fonts->SetModified(false);
    runLoop();
    EXPECT_EQ(TabTexts(window->Tabs()), (QStringList{"Shapes", "Fonts", "Notes"}));
}

class DebugViewers : public ::testing::Test {
protected:
    SampleWorkbench bench;
};

TEST_F(DebugViewers, TheComponentsViewerListsTheRegistryAndSwitchesAComponent) {
    ScriptedUserInterfaceHost host;
    ScopedUIHost scoped(host);
    host.ExpectMessage("Services/Parsers/Pascal");
    QStringList top;
    QString pascalActive;
    QString pascalAfter;
    // The results start with values that fail the checks below, so a dialog or tree item that is
    // not found shows up as a failure.
    bool instanceAfter = true;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<TComponentsViewerDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        QTreeWidget* tree = dialog->Tree();
        top = Column(tree, TComponentsViewerDialog::colName);
        // A missing entry gives the index -1, for which the tree returns null, and the test for
        // services catches that.
        QTreeWidgetItem* services = tree->topLevelItem(top.indexOf("Services"));
        QTreeWidgetItem* pascal = services ? services->child(0)->child(0) : nullptr;
        if (pascal) {
            pascalActive = pascal->checkState(TComponentsViewerDialog::colActive) == Qt::Checked ? "on" : "off";
            pascal->setCheckState(TComponentsViewerDialog::colActive, Qt::Unchecked);
            pascalAfter = pascal->checkState(TComponentsViewerDialog::colActive) == Qt::Checked ? "on" : "off";
            // Read while the dialog is still open: clearing the check mark drops the component's
            // instance at once, not when the dialog closes.
            instanceAfter = bench.Registry().MustFindComponent("Services/Parsers", "Pascal")->HasInstance();
        }
        // Runs even when the tree item was not found, as the modal loop would otherwise keep
        // Execute from returning.
        dialog->reject();
    });
    Execute(bench, "showcomponentsviewer");
    EXPECT_EQ(top, (QStringList{"Services", "SimpleActions"}));
    EXPECT_EQ(pascalActive, "on");
    EXPECT_EQ(pascalAfter, "off");
    EXPECT_FALSE(instanceAfter);
    EXPECT_TRUE(host.Problems().empty());
}

TEST_F(DebugViewers, TheActionBrowserListsTheActionsInOneWindow) {
    Execute(bench, "actionviewer");
    // Returns the window that is already open and null when there is none, as the end of this test
    // shows. It does not open one itself.
    TActionBrowserWindow* window = OpenActionBrowser();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    QTreeWidget* grid = window->Grid();
    EXPECT_EQ(Column(grid, TActionBrowserWindow::colName), (QStringList{"acFileOpen", "acFileSave", "acBuild"}));
    // An action without an image shows -1.
    EXPECT_EQ(Column(grid, TActionBrowserWindow::colImage), (QStringList{"0", "1", "-1"}));
    EXPECT_EQ(Column(grid, TActionBrowserWindow::colHasHandler), (QStringList{"True", "False", "False"}));
    EXPECT_FALSE(grid->topLevelItem(0)->icon(TActionBrowserWindow::colImage).isNull());

    // Running the action again must find the same window and leave three rows, not open a second
    // window or list the actions twice.
    Execute(bench, "actionviewer");
    EXPECT_EQ(OpenActionBrowser(), window);
    EXPECT_EQ(grid->topLevelItemCount(), 3);
    window->close();
    // The closed window is deleted by a posted event. No loop is running to deliver it, so it is
    // sent by hand before asking whether the window has gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(OpenActionBrowser());
}

TEST_F(DebugViewers, TheImageListViewerShowsTheListsAndACategorysImages) {
    Execute(bench, "ImageListViewer");
    TImageListViewerWindow* window = OpenImageListViewer();
    ASSERT_TRUE(window);
    window->resize(560, 320);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTreeWidget* tree = window->Tree();
    EXPECT_EQ(Column(tree, 0), (QStringList{"Large", "Small"}));
    // The first list is shown: it has no images of its own.
    EXPECT_TRUE(Captions(window->Images()).isEmpty());

    QTreeWidgetItem* small = tree->topLevelItem(1);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(small).center());
    // A list shows the images of all its categories, including one without a caption. The category
    // chosen next shows just its own two.
    EXPECT_EQ(Captions(window->Images()), (QStringList{"Open", "Save", "", "Unit"}));

    QTreeWidgetItem* actions = small->child(0);
    ASSERT_EQ(actions->text(0), "Actions");
    // The child has a rectangle to click only while its parent is expanded, so this relies on the
    // tree showing the categories open.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(actions).center());
    EXPECT_EQ(Captions(window->Images()), (QStringList{"Open", "Save"}));
    window->close();
    // Deletes the closed window now, so that a later test does not come across it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DebugViewers, TheImageListBrowserOpensFromItsCommandAndShowsTheMenuImages) {
    bench.ImageListBrowser().ShowAction().Execute();
    TImageListBrowserWindow* window = OpenImageListBrowser();
    ASSERT_TRUE(window);
    EXPECT_EQ(Captions(window->Lists()), (QStringList{"Menu/Toolbar Images", "Document Identificator Images"}));
    EXPECT_EQ(window->CategoryId()->text(), "1");
    EXPECT_EQ(window->Description()->toPlainText(), "The ImageList used for the menu items and standard toolbars");
    // The browser's own picture is the one its command points at.
    const int own = bench.ImageListBrowser().ShowAction().GetImageIndex();
    ASSERT_GE(own, 0);
    // The command's picture is the last in the list, so the count is one more than its index.
    EXPECT_EQ(window->Images()->count(), own + 1);

    QListWidget* lists = window->Lists();
    QTest::mouseClick(lists->viewport(), Qt::LeftButton, {}, lists->visualItemRect(lists->item(1)).center());
    EXPECT_EQ(window->CategoryId()->text(), "2");
    // These images have no names of their own, so their captions are their positions, counted from
    // 0.
    EXPECT_EQ(Captions(window->Images()), (QStringList{"0", "1", "2"}));

    // The second list is still chosen at this point. Running the command again keeps the window
    // but goes back to the first list, so the number changes from 2 to 1.
    bench.ImageListBrowser().ShowAction().Execute();
    EXPECT_EQ(OpenImageListBrowser(), window);
    EXPECT_EQ(window->CategoryId()->text(), "1");
}

}  // namespace
}  // namespace vessaro
