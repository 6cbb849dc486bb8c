// The build progress window driven by fake tasks through the real executors:
// the face each outcome shows, Abort during a stepping task, the wait after
// a run and after a task's abort.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/host/break_check.h"
#include "foundation/logging/logger.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/status_reporter.h"
#include "framework/components/component_interfaces.h"
#include "project/build_categories.h"
#include "project/build_process_args.h"
#include "project/build_task.h"
#include "project/qt/gradient_bar.h"
#include "project/qt/progress_window.h"
#include "project/qt/task_images.h"
#include "project/qt/tests/qt_project_fixture.h"
#include "project/tasks/build_services.h"
#include "project/tasks/console_progress_view.h"
#include "project/tasks/task_for_output.h"
#include "project/tasks/task_list_executors.h"
#include "project/tests/build_fakes.h"
#include "project/tests/fake_build_tasks.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using namespace testing_support;

// The face a row shows, told from its picture; "none" for another one.
std::string Face(QTreeWidgetItem* item) {
    // Icons are compared by their pixels: both sides are rendered at 16 by 16 and QImage's
    // equality looks at the content, so the row needs no extra data to tell its state.
    const QImage shown = item->icon(0).pixmap(16, 16).toImage();
    const std::pair<TTaskRowIcon, const char*> faces[] = {
        {TTaskRowIcon::Pending, "yellow"}, {TTaskRowIcon::Success, "green"}, {TTaskRowIcon::Failure, "red"}};
    for (const auto& [icon, name] : faces)
        if (TaskRowImage(icon).pixmap(16, 16).toImage() == shown) return name;
    return "none";
}

// What the window showed when it began to wait for the user.
struct Waited {
    // Stays false when the window closes without waiting, which is how the tests tell an abort by
    // the user from a run that ended otherwise.
    bool waited = false;
    std::vector<std::string> faces;
    std::string button;
    std::string status;
};

// Builds a small package of fake tasks, plans them with the registry's services and runs them
// through the inner executor with a real window. The members keep what the window showed and how
// the run ended, since the window itself is gone by the time a test compares them.
class ProgressWindow : public QtOutputsFixture {
protected:
    void SetUp() override {
        QtOutputsFixture::SetUp();
        // The break flag is shared by the whole program, so it is cleared before and after a test;
        // a leftover break would stop the next run at its first step.
        BreakRequested = false;
    }
    void TearDown() override {
        BreakRequested = false;
        QtOutputsFixture::TearDown();
    }

    // Per-build tasks of those names in that order, a name in requirements
    // after the one before it; runs them with the bodies in the window. At
    // the wait the faces are recorded and "Close" is clicked.
    void Run(const std::vector<std::string>& names, const std::map<std::string, TaskBody>& bodies,
             const std::map<std::string, int>& requirements = {}) {
        const std::string declarations = TaskDeclarations(names, requirements);
        // One test may call Run several times against the same registry, so the counter gives each
        // package its own name: Run1, Run2 and so on.
        const std::string package = "Run" + std::to_string(++runs_);
        LoadPackage(MakePackage(package, {{package + ".BuildTasks", TasksFile(declarations)},
                                          {package + ".BuildVariables",
                                           VariablesFile("<Variable Name=\"Pages\" Type=\"Integer\"/>\n")}}));
        std::vector<IntfPtr<IQ4XComponent>> tasks;
        for (const std::string& name : names) tasks.push_back(Registry().MustFindComponent(kBuildTasksCategory, name));
        // The list of outputs is empty, which is enough for tasks that run once per build.
        const IntfPtr<TQ4ROutputs_ReadOnly> chosen(new TQ4ROutputs_ReadOnly);
        // The plan is a member so that Task can still read percentages after the run. Assigning a
        // new plan destroys the one before it, which also breaks the cycles between its tasks.
        plan = std::make_unique<TBuildTaskPlan>(tasks, chosen.get());
        const IntfPtr<IQ4RBuildProcess_TaskListExecutorArgs> args(new TQ4RBuildProcess_TaskListExecutorArgs(
            IntfPtr<IVessaroProject>(new TFakeProject), chosen, IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages),
            plan->Linear(), kBuildDepthNormal));
        // Clears what an earlier run in the same test left behind; a result of -1 means that the
        // window has not finished yet.
        waited = Waited();
        result = -1;
        const IntfPtr<IQ4RBuildProcess_TaskListExecutor_Inner> inner(new TQ4RBuildProcess_TaskListExecutor_Inner(
            [this] {
                auto made = std::make_unique<TBuildProgressWindow>();
                // The executor receives ownership of the window through the returned pointer, and
                // this raw copy lets the task bodies and the callbacks reach it during the run.
                window = made.get();
                QObject::connect(window, &QDialog::finished, [this](int code) { result = code; });
                // Called when the window starts to wait for the user. The state is recorded before
                // the click, because the click closes the window and ends the wait; without it the
                // run would not return.
                window->WhenWaiting([this] {
                    waited.waited = true;
                    for (int i = 0; i < window->TaskList()->topLevelItemCount(); ++i)
                        waited.faces.push_back(Face(window->TaskList()->topLevelItem(i)));
                    waited.button = window->Button()->text().toStdString();
                    waited.status = window->StatusPanel()->text().toStdString();
                    QTest::mouseClick(window->Button(), Qt::LeftButton);
                });
                return made;
            },
            FakeTasks(bodies)));
        const LoggerScope logging(logger);
        stoppedBy = RunTaskList(args.get(), inner.get());
        // Tests must read the window inside a task body or the waiting callback, as the pointer is
        // not kept beyond the run.
        window = nullptr;
    }
    // The index counts in the order of execution. The reference stays valid as long as the plan
    // does, because the plan's list holds the task.
    IQ4RBuildProcess_TaskForOutput& Task(int index) { return *plan->Linear()->GetItem(index); }

    TBuildProgressWindow* window = nullptr;
    Waited waited;
    int result = -1;
    std::string stoppedBy;
    TWarningsLogger logger;
    std::unique_ptr<TBuildTaskPlan> plan;

private:
    int runs_ = 0;
};

TEST_F(ProgressWindow, EachRowShowsTheFaceOfItsTasksOutcomeAndTheWindowWaitsForClose) {
    bool shownFirst = false;
    bool blockedRan = false;
    // Half reaches 2 of 4 steps, 50 percent, and stays yellow; Quarter reaches 25 percent and
    // turns red. Broken raises, so Blocked, which needs 50 percent from it, turns red without
    // running. Next has no requirement and still runs, which leaves three failures among six
    // tasks.
    Run({"Quiet", "Half", "Quarter", "Broken", "Blocked", "Next"},
        {{"Quiet",
          [&](IQ4RBuildProcess_ExecuteTaskArgs&) {
              shownFirst = window->isVisible() && QApplication::activeModalWidget() == window;
          }},
         {"Half", Progress(4, 2)},
         {"Quarter", Progress(4, 1)},
         {"Broken", [](IQ4RBuildProcess_ExecuteTaskArgs&) { throw Exception("disk full"); }},
         {"Blocked", [&](IQ4RBuildProcess_ExecuteTaskArgs&) { blockedRan = true; }}},
        {{"Blocked", 50}});
    EXPECT_TRUE(shownFirst);  // the list runs once the window shows
    EXPECT_EQ(stoppedBy, "(not stopped)");
    ASSERT_TRUE(waited.waited);
    EXPECT_EQ(waited.button, "Close");
    EXPECT_EQ(waited.faces, (std::vector<std::string>{"green", "yellow", "red", "red", "red", "green"}));
    EXPECT_EQ(waited.status, "3 of 6 tasks failed");
    EXPECT_EQ(Task(1).GetPercentDone(), 50);
    EXPECT_EQ(Task(2).GetPercentDone(), 25);
    EXPECT_FALSE(blockedRan);
    EXPECT_EQ(Task(4).GetPercentDone(), 0);
    // The raised exception is the sole source of a warning here; the low percentage of Quarter and
    // the skipped Blocked add none.
    EXPECT_EQ(logger.warnings, std::vector<std::string>{"Failed: disk full"});
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST_F(ProgressWindow, TheStatusTextAndTheBarFollowTheReporter) {
    std::string text;
    int position = -1;
    Run({"Report"}, {{"Report", [&](IQ4RBuildProcess_ExecuteTaskArgs& args) {
                          const IntfPtr<IQ4XStatusReporter> reporter = args.GetStatusReporter();
                          reporter->SetMax(8);
                          reporter->SetPosition(3);
                          reporter->SetStatusText("Writing pages");
                          // The widgets are read while the task is still running, before the end
                          // of the run can change the text or the bar.
                          text = window->StatusPanel()->text().toStdString();
                          position = window->ProgressBar()->Position();
                          EXPECT_EQ(window->ProgressBar()->Maximum(), 8);
                      }}});
    EXPECT_EQ(text, "Writing pages");
    EXPECT_EQ(position, 3);
    EXPECT_TRUE(waited.waited);
}

TEST_F(ProgressWindow, AbortDuringASteppingTaskStopsItAtItsNextStepAndClosesTheWindow) {
    int steps = 0;
    std::string label;
    bool lastRan = false;
    Run({"Stepper", "Last"},
        {{"Stepper",
          [&](IQ4RBuildProcess_ExecuteTaskArgs& args) {
              IQ4RBuildProcess_TaskForOutput& task = *args.GetCurrentTask();
              // The maximum is raised once for each of the three steps below, and before the click
              // is queued, since raising it also lets events run and could deliver the click too
              // early.
              for (int i = 0; i < 3; ++i) task.IncProgressMax();
              task.StepProgress();
              ++steps;
              // The user's click waits in the queue until the next step lets events run.
              QPushButton* button = window->Button();
              QMetaObject::invokeMethod(
                  button, [button, &label] {
                      QTest::mouseClick(button, Qt::LeftButton);
                      label = button->text().toStdString();
                  },
                  Qt::QueuedConnection);
              // This step lets the queued click through, which turns the button to its aborting
              // text and requests the break. The step then raises, so the counter stays at 1 and
              // the lines below do not run.
              task.StepProgress();
              ++steps;
              task.StepProgress();
              ++steps;
          }},
         {"Last", [&](IQ4RBuildProcess_ExecuteTaskArgs&) { lastRan = true; }}});
    EXPECT_EQ(stoppedBy, "break");
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(label, "Aborting...");
    EXPECT_FALSE(lastRan);
    EXPECT_FALSE(waited.waited);  // closed at once
    EXPECT_EQ(result, TBuildProgressWindow::kAbortResult);
    // The run itself has to clear the flag, as TearDown has not run yet at this point.
    EXPECT_FALSE(BreakRequested);
    // No later build sees the break.
    Run({"Later"}, {{"Later", Progress(2, 2)}});
    EXPECT_EQ(stoppedBy, "(not stopped)");
    EXPECT_EQ(waited.faces, std::vector<std::string>{"green"});
}

TEST_F(ProgressWindow, AfterATasksAbortTheRedFaceStaysUntilCloseIsClicked) {
    // Both tasks ask for the abort through their status, but the first returns normally while the
    // second also raises. The faces and the wait must be the same; the reason the run reports
    // differs.
    const struct {
        const char* name;
        TaskBody body;
        const char* stoppedBy;
    } cases[] = {
        {"Four", [](IQ4RBuildProcess_ExecuteTaskArgs& args) { args.GetCurrentTask()->SetStatus(kTaskStatusAbortBuild); },
         "silent abort"},
        {"Abort",
         [](IQ4RBuildProcess_ExecuteTaskArgs& args) {
             args.GetCurrentTask()->SetStatus(kTaskStatusAbortBuild);
             AbortSilently();
         },
         "Aborting build process"},
    };
    for (const auto& c : cases) {
        // The case's name is part of the neighbours' names too, so the two runs declare different
        // tasks in the shared registry.
        Run({std::string("First") + c.name, c.name, std::string("Last") + c.name}, {{c.name, c.body}});
        EXPECT_EQ(stoppedBy, c.stoppedBy) << c.name;
        ASSERT_TRUE(waited.waited) << c.name;
        EXPECT_EQ(waited.button, "Close") << c.name;
        // The first task succeeded, the second aborted, and the last was not reached, so it keeps
        // its pending icon.
        EXPECT_EQ(waited.faces, (std::vector<std::string>{"green", "red", "yellow"})) << c.name;
        EXPECT_EQ(result, QDialog::Accepted) << c.name;
        plan.reset();
    }
}

TEST_F(ProgressWindow, TheCloseBoxWhileTheListRunsIsTheAbortButton) {
    Run({"Closer", "After"}, {{"Closer", [&](IQ4RBuildProcess_ExecuteTaskArgs& args) {
                                  // Comes before the close, because raising the maximum would
                                  // itself raise the break once one is requested.
                                  args.GetCurrentTask()->IncProgressMax();
                                  // While the list runs, the window refuses to close and asks for
                                  // a break instead. The window therefore stays visible until the
                                  // next step raises the break and the run ends.
                                  window->close();
                                  EXPECT_TRUE(window->isVisible());
                                  EXPECT_EQ(window->Button()->text(), "Aborting...");
                                  args.GetCurrentTask()->StepProgress();
                                  ADD_FAILURE() << "the step after the close box went on";
                              }}});
    EXPECT_EQ(stoppedBy, "break");
    EXPECT_EQ(result, TBuildProgressWindow::kAbortResult);
}

TEST_F(ProgressWindow, ABatchBuildGetsTheConsoleViewAndAnInteractiveOneTheWindow) {
    // The choice depends on the registry's interactive flag at the time of the call, so one
    // function is asked twice with the flag changed in between.
    Registry().SetInteractive(false);
    EXPECT_TRUE(dynamic_cast<TConsoleBuildProgressView*>(MakeBuildProgressView().get()));
    Registry().SetInteractive(true);
    EXPECT_TRUE(dynamic_cast<TBuildProgressWindow*>(MakeBuildProgressView().get()));
}

}  // namespace
}  // namespace vessaro
