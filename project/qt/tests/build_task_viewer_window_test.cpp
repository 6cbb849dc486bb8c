// The build-task viewer driven by clicks: "Execute!" over a fixture package
// fills the pages in the order the executors run the tasks; a two-task
// cycle shows its error in a message box.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "framework/components/component_interfaces.h"
#include "project/qt/build_task_viewer_window.h"
#include "project/qt/progress_window.h"
#include "project/qt/tests/qt_project_fixture.h"
#include "project/tasks/build_services.h"
#include "project/tasks/console_progress_view.h"
#include "project/tasks/task_list_executors.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using namespace testing_support;
using Page = TBuildTaskViewerModel::Page;

// Drives the viewer dialog with real mouse clicks and reads the results back from its widgets
// through Column, one text per top-level row. The fixture adds three outputs, which the expected
// expansions rely on. Errors are checked in host.messages, where the texts of message boxes
// arrive. Clicks are handled synchronously, so the checks after a click see its finished work.
QStringList Column(QTreeWidget* list, int column) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i) texts << list->topLevelItem(i)->text(column);
    return texts;
}

class BuildTaskViewerWindow : public QtOutputsFixture {
protected:
    // Two outputs of one type and one of another, so that a task can expand to two copies, to
    // three, or stay single.
    void SetUp() override {
        QtOutputsFixture::SetUp();
        Add("Out1", "WinHelp");
        Add("Out2", "WinHelp");
        Add("Out3", "HTMLHelp");
    }
    void TearDown() override {
        // A test may have installed a maker that captures its local variables; putting the console
        // maker back keeps later runs from calling it.
        Inner().SetViewMaker(MakeConsoleProgressView);
        QtOutputsFixture::TearDown();
    }
    static TQ4RBuildProcess_TaskListExecutor_Inner& Inner() {
        // The cast to a reference throws std::bad_cast if another executor class is registered, so
        // the test fails instead of going on with a null pointer.
        return dynamic_cast<TQ4RBuildProcess_TaskListExecutor_Inner&>(*StandardTaskListExecutorInner());
    }
};

TEST_F(BuildTaskViewerWindow, ExecuteFillsThePagesInTheOrderTheExecutorsRunTheTasks) {
    LoadPackage(PackageData("Plan.Q4X"));
    // The executors' own window records its rows and is closed.
    QStringList executed;
    Inner().SetViewMaker([&executed] {
        auto window = std::make_unique<TBuildProgressWindow>();
        // The raw pointer stays valid when the unique_ptr is moved out to the executor, because
        // the window itself doesn't move.
        TBuildProgressWindow* shown = window.get();
        // Runs inside RunEnded's wait. Without the click on "Close" the wait would not end, and
        // neither would the click on "Execute!" below.
        window->WhenWaiting([shown, &executed] {
            executed = Column(shown->TaskList(), 0);
            QTest::mouseClick(shown->Button(), Qt::LeftButton);
        });
        return window;
    });
    TBuildTaskViewerModel model(*project);
    TBuildTaskViewerDialog dialog(model);
    dialog.show();
    EXPECT_EQ(dialog.Generators().category->text(), "Services/BuildProcess/TaskForOutputGenerators");
    EXPECT_EQ(dialog.Linearizers().components->currentText(), "Standard");
    EXPECT_TRUE(dialog.MakeTreeBox()->isChecked());
    EXPECT_TRUE(dialog.InvokeExecutorBox()->isChecked());
    EXPECT_EQ(dialog.Pages()->currentIndex(), static_cast<int>(Page::DependencyTree));
    // This page is filled before "Execute!" is pressed, with the four tasks not yet split by
    // output.
    EXPECT_EQ(Column(dialog.List(Page::BeforeExpansion), 0), QStringList({"A", "B", "C", "D"}));

    QTest::mouseClick(dialog.ExecuteButton(), Qt::LeftButton);
    // A and D stay single, B becomes two tasks and C three: 1 + 2 + 3 + 1 = 7 rows. The names are
    // in column 1 here, not in column 0 as before expansion.
    EXPECT_EQ(Column(dialog.List(Page::AfterExpansion), 1),
              QStringList({"A", "B (Out1)", "B (Out2)", "C (Out1)", "C (Out2)", "C (Out3)", "D"}));
    // The same seven tasks, reordered: each B comes before the C of its output, and D is last.
    EXPECT_EQ(Column(dialog.List(Page::AfterSorting), 1),
              QStringList({"A", "C (Out3)", "B (Out1)", "C (Out1)", "B (Out2)", "C (Out2)", "D"}));
    // Ties the preview to the real run: the rows the progress window showed must match the sorted
    // page in order.
    EXPECT_EQ(executed, Column(dialog.List(Page::AfterSorting), 1));
    EXPECT_EQ(dialog.Pages()->currentIndex(), static_cast<int>(Page::AfterSorting));
    QTreeWidget* tree = dialog.List(Page::DependencyTree);
    EXPECT_EQ(Column(tree, 0), QStringList({"A", "B (Out1)", "B (Out2)"}));
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->child(2)->child(0)->text(0), "D");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(BuildTaskViewerWindow, ATwoTaskCycleShowsTheCycleErrorInAMessageBox) {
    LoadPackage(PackageData("Cycle.Q4X"));
    TBuildTaskViewerModel model(*project);
    TBuildTaskViewerDialog dialog(model);
    dialog.show();
    // The box is checked by default; this click turns it off, so the test is about expansion and
    // sorting without a run.
    QTest::mouseClick(dialog.InvokeExecutorBox(), Qt::LeftButton);
    EXPECT_FALSE(dialog.InvokeExecutorBox()->isChecked());
    QTest::mouseClick(dialog.ExecuteButton(), Qt::LeftButton);
    ASSERT_EQ(host.messages.size(), 1u);
    // rfind with position 0 tests for a prefix, so the task named at the end of the message is
    // left open.
    EXPECT_EQ(host.messages[0].rfind("Found a cyclic dependency between buildtasks. The cycle goes through ", 0), 0u)
        << host.messages[0];
    // The pages filled before the error keep their rows, the sorted page stays empty, and the
    // dialog remains open.
    EXPECT_EQ(Column(dialog.List(Page::AfterExpansion), 1), QStringList({"Load", "First", "Second"}));
    EXPECT_EQ(dialog.List(Page::AfterSorting)->topLevelItemCount(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

// Needs no package, as it only looks up components by the category text typed in.
TEST_F(BuildTaskViewerWindow, RefreshListsTheComponentsOfTheCategoryTyped) {
    TBuildTaskViewerModel model(*project);
    TBuildTaskViewerDialog dialog(model);
    dialog.show();
    const TBuildTaskViewerDialog::Group& group = dialog.Generators();
    group.category->setText(QStringLiteral("Services/BuildProcess/TasklistExecutors_Outer"));
    QTest::mouseClick(group.refresh, Qt::LeftButton);
    EXPECT_EQ(group.components->count(), 1);
    EXPECT_EQ(group.components->currentText(), "Standard");
    group.category->setText(QStringLiteral("No/Such/Category"));
    QTest::mouseClick(group.refresh, Qt::LeftButton);
    // An unknown category empties the list, so the "Standard" found before doesn't linger as a
    // choice.
    EXPECT_EQ(group.components->count(), 0);
    // Nothing chosen: "Execute!" says so.
    QTest::mouseClick(dialog.ExecuteButton(), Qt::LeftButton);
    // Compares the whole list: exactly one message, which also shows that the refresh with the
    // unknown category reported nothing itself.
    EXPECT_EQ(host.messages, std::vector<std::string>{"No component of No/Such/Category is chosen"});
}

}  // namespace
}  // namespace vessaro
