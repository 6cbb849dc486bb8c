// The log manager driven through its widgets: the pages, a double click on
// a bug, a click in the tree, Clear log, Copy To clipboard, and the level
// chosen in the drop-down list deciding the global logger.

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/host/scripted_host.h"
#include "foundation/logview/log_viewer.h"
#include "foundation/logview/sample_log.h"
#include "foundation/markup/log_document.h"
#include "foundation/qt/log_images.h"
#include "foundation/qt/log_viewer_window.h"
#include "gmock/gmock.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reads the top-level rows of a list as texts, the form in which most tests here compare what the
// log manager shows. The tests send mouse and key events to the dialog's widgets and then check
// its grids, tree and tab pictures. Three of them open the dialog directly on the fixture's own
// filled logger; the last goes through OpenLogManager and the standard logger, which are shared by
// the whole program, so the fixture puts that state back after each test.
QStringList Column(QTreeWidget* list, int column) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(column);
    return texts;
}

std::vector<std::string> StdColumn(QTreeWidget* list, int column) {
    std::vector<std::string> texts;
    for (const QString& text : Column(list, column)) texts.push_back(text.toStdString());
    return texts;
}

// The picture of each page's tab, as indices of LogImage (-2 for one that is none of them).
std::vector<int> TabImages(QTabWidget* pages) {
    std::vector<int> images;
    for (int page = 0; page < pages->count(); ++page) {
        // Icons have no comparison of their own, so both are rendered at the same size and
        // compared pixel by pixel.
        const QImage shown = pages->tabIcon(page).pixmap(16, 16).toImage();
        int found = -2;
        for (int index : {kLogImageFailedTask, kLogImageWarning, kLogImageHint, kLogImageBug})
            if (shown == LogImage(index).pixmap(16, 16).toImage()) found = index;
        images.push_back(found);
    }
    return images;
}

// The rectangle is in the viewport's coordinates, so the click goes to the viewport and not to the
// list around it. A failed ASSERT leaves only this helper; the calling test runs on.
void ClickItem(QTreeWidget* list, QTreeWidgetItem* item) {
    ASSERT_TRUE(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Clicks the button the toolbar made for the action, so the action's parent has to be that
// toolbar. Triggering the action directly would not show that the button works.
void ClickTool(QAction* action) {
    auto* toolbar = qobject_cast<QToolBar*>(action->parent());
    ASSERT_TRUE(toolbar);
    QWidget* button = toolbar->widgetForAction(action);
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Gives each test its own logger with the sample log, and resets the program-wide logger, the
// standard logger's level and contents, and the installed runner afterwards.
class LogManagerWindow : public testing::Test {
protected:
    LogManagerWindow() { FillSampleLog(logger_); }
    void TearDown() override {
        SetLogger(nullptr);
        StandardLogger().SetLevel(savedLevel_);
        StandardLogger().Clear();
        InstallLogViewerRunner(nullptr);
    }

    TqsStandardLogger logger_;

private:
    // Initialised before the test body runs, so it holds the level from before any change.
    LogLevel savedLevel_ = StandardLogger().GetLevel();
};

TEST_F(LogManagerWindow, AClickOnInternalErrorsListsTheBugsWithTheirTask) {
    LogViewer viewer(logger_);
    TLogViewerDialog dialog(viewer);
    dialog.show();
    QTabBar* tabs = dialog.Pages()->tabBar();
    // Fixes which page index 3 is before the click relies on it.
    ASSERT_EQ(tabs->tabText(3), QStringLiteral("Internal errors/bugs"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    EXPECT_EQ(dialog.Pages()->currentIndex(), 3);
    QTreeWidget* bugs = dialog.PageGrid(LogPage::Bugs);
    EXPECT_EQ(dialog.Pages()->currentWidget(), bugs);
    EXPECT_THAT(StdColumn(bugs, 0), ElementsAre("Link target missing  (TopicWriter)"));
    EXPECT_THAT(StdColumn(bugs, 1), ElementsAre("Write topics"));
    EXPECT_THAT(StdColumn(dialog.PageGrid(LogPage::ProblematicTasks), 0), ElementsAre("Write topics", "Write contents"));
    // The numbers are picture indices in page order; the last is the bugs page.
    EXPECT_THAT(TabImages(dialog.Pages()), ElementsAre(0, 3, 3, 8));
    // The tree holds the root task, expanded one level.
    ASSERT_EQ(dialog.Tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* root = dialog.Tree()->topLevelItem(0);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(root->childCount(), 2);
    EXPECT_FALSE(root->child(0)->isExpanded());
}

TEST_F(LogManagerWindow, ADoubleClickedBugIsSelectedInTheTreeWithItsTaskChain) {
    LogViewer viewer(logger_);
    TLogViewerDialog dialog(viewer);
    dialog.show();
    dialog.Pages()->setCurrentIndex(3);
    QApplication::processEvents();  // lays the page out
    QTreeWidget* bugs = dialog.PageGrid(LogPage::Bugs);
    QTreeWidgetItem* row = bugs->topLevelItem(0);
    ASSERT_TRUE(row);
    // An item that is not laid out has no valid rectangle, and the clicks below would miss it.
    ASSERT_TRUE(bugs->visualItemRect(row).isValid());
    // A double click is a click followed by the double-click event.
    const QPoint place = bugs->visualItemRect(row).center();
    QTest::mouseClick(bugs->viewport(), Qt::LeftButton, {}, place);
    QTest::mouseDClick(bugs->viewport(), Qt::LeftButton, {}, place);
    QTreeWidgetItem* selected = dialog.Tree()->currentItem();
    ASSERT_TRUE(selected);
    // The two items belong to different widgets, so they are compared by the log entry behind
    // them.
    EXPECT_EQ(TLogViewerDialog::EntryOf(selected), TLogViewerDialog::EntryOf(row));
    EXPECT_EQ(selected->text(0), QStringLiteral("Link target missing  (TopicWriter)"));
    EXPECT_TRUE(selected->parent()->isExpanded());  // made visible
    // For a bug the hierarchy runs from the root to the task that holds it, without the bug
    // itself.
    EXPECT_THAT(StdColumn(dialog.HierarchyGrid(), 0),
                ElementsAre(TqsStandardLogger::kRootText, "Build \"SampleLib\"", "Write topics"));
}

TEST_F(LogManagerWindow, AClickInTheTreeShowsTheHierarchyAndClearLogLeavesTheRoot) {
    ScriptedUserInterfaceHost host;
    const ScopedUIHost scope(host);
    LogViewer viewer(logger_);
    TLogViewerDialog dialog(viewer);
    dialog.show();
    QTreeWidgetItem* root = dialog.Tree()->topLevelItem(0);
    ASSERT_TRUE(root);
    ClickItem(dialog.Tree(), root->child(1));
    // Here the clicked item itself ends the chain.
    EXPECT_THAT(StdColumn(dialog.HierarchyGrid(), 0), ElementsAre(TqsStandardLogger::kRootText, "Refresh unit docs"));

    ClickTool(dialog.CopyAction());
    // Copied before the log is cleared, while there is still content to compare.
    EXPECT_EQ(host.Clipboard(), WriteLogAsDocument(logger_));

    ClickTool(dialog.ClearAction());
    ASSERT_EQ(dialog.Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.Tree()->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(dialog.HierarchyGrid()->topLevelItemCount(), 0);
    for (int page = 0; page < kLogPageCount; ++page)
        EXPECT_EQ(dialog.PageGrid(static_cast<LogPage>(page))->topLevelItemCount(), 0) << page;
    // With the log empty all four tabs change to picture 4.
    EXPECT_THAT(TabImages(dialog.Pages()), ElementsAre(4, 4, 4, 4));
    EXPECT_FALSE(host.Busy());
    EXPECT_THAT(host.Problems(), IsEmpty());
}

TEST_F(LogManagerWindow, OpenedWhileLoggingIsOffDetailedLoggingAndCloseMakeTheStandardLoggerGlobal) {
    InstallLogViewerRunner(std::make_shared<TQtLogViewerRunner>());
    // Depends on earlier tests having left no global logger behind, which TearDown sees to.
    ASSERT_FALSE(IsLogging());
    QString shownLevel;
    // Stays -1 if the callback never finds the dialog, which 0 could not tell apart from an empty
    // tree.
    int treeNodes = -1;
    std::vector<int> tabImages;
    // OpenLogManager returns only once the dialog is closed, so the work is queued first and runs
    // inside the dialog's own event loop. The results are kept in locals and checked after the
    // call.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = dynamic_cast<TLogViewerDialog*>(modal)) {
            shownLevel = dialog->LevelList()->currentText();
            treeNodes = dialog->Tree()->topLevelItemCount();
            tabImages = TabImages(dialog->Pages());
            dialog->LevelList()->setFocus();
            // Two steps down from "Logging Off" reach the detailed level.
            QTest::keyClick(dialog->LevelList(), Qt::Key_Down);
            QTest::keyClick(dialog->LevelList(), Qt::Key_Down);
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (buttons && buttons->button(QDialogButtonBox::Close))
                QTest::mouseClick(buttons->button(QDialogButtonBox::Close), Qt::LeftButton);
        }
        // Reached with the dialog still open if the cast failed or no Close button was found;
        // without this the test would hang. The comparison comes first, so a dialog already closed
        // is not touched.
        if (QApplication::activeModalWidget() == modal && modal) modal->close();  // never left open
    });
    OpenLogManager();
    EXPECT_EQ(shownLevel, QStringLiteral("Logging Off"));
    EXPECT_EQ(treeNodes, 0);  // nothing to show without the standard logger
    EXPECT_THAT(tabImages, ElementsAre(4, 4, 4, 4));
    // Logging was off at the start, so the choice made in the dialog is what put this logger in
    // place.
    EXPECT_EQ(&Logger(), &StandardLogger());
    EXPECT_EQ(Logger().GetLevel(), kLogLevelDetailed);
}

}  // namespace
}  // namespace vessaro
