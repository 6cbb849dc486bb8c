// Running an ordered task list through the outer and inner executors: the
// status, percent and icon of each task, the log, the status reporter, and
// the ways a run stops.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/work_threads.h"
#include "foundation/files/file_io.h"
#include "foundation/host/break_check.h"
#include "foundation/logging/logger.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/silent_status_reporter.h"
#include "framework/components/status_reporter.h"
#include "project/all_build_tasks.h"
#include "project/build_categories.h"
#include "project/build_process_args.h"
#include "project/build_task.h"
#include "project/tasks/build_services.h"
#include "project/tasks/jobs_beside_the_build.h"
#include "project/tasks/task_for_output.h"
#include "project/tasks/task_list_executors.h"
#include "project/tests/build_fakes.h"
#include "project/tests/fake_build_tasks.h"
#include "project/tests/outputs_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// What a run showed.
struct ViewRecord {
    // Names of the rows in the order ShowTasks found them, so an index here is also the row index
    // the other calls use.
    std::vector<std::string> rows;
    // Holds a row only once its icon has been set. That is why count(i) can tell a row left alone
    // from one that was given an icon.
    std::map<int, TTaskRowIcon> icons;
    // Each index passed to SelectRow, in call order. A full run ends with -1, after the last row.
    std::vector<int> selections;
    std::vector<std::string> statusTexts;
    // A counter rather than a flag, so that a run which ended its view twice would show up as 2.
    int runsEnded = 0;
    bool completed = false;
};

// The executor gets its view as a unique_ptr from a factory, so the view may be gone when a test
// checks it. What the tests look at therefore goes into a record owned by the fixture, which must
// outlive the view.
class TRecordingView final : public IBuildProgressView {
public:
    explicit TRecordingView(ViewRecord& record) : record_(record) {}
    void ShowTasks(IQ4RBuildProcess_TasksForOutput& tasks) override {
        for (int i = 0; i < tasks.GetCount(); ++i) record_.rows.push_back(tasks.GetItem(i)->GetDisplayName());
    }
    void SelectRow(int index) override { record_.selections.push_back(index); }
    void SetRowIcon(int index, TTaskRowIcon icon) override { record_.icons[index] = icon; }
    // Position, maximum and current text stay in the view, because the caller reads them back
    // through the getters. Only the texts are also copied to the record.
    void SetProgressPosition(int position) override { position_ = position; }
    int GetProgressPosition() override { return position_; }
    void SetProgressMax(int maximum) override { max_ = maximum; }
    int GetProgressMax() override { return max_; }
    void SetStatusText(const std::string& text) override {
        text_ = text;
        record_.statusTexts.push_back(text);
    }
    std::string GetStatusText() override { return text_; }
    void RunEnded(bool completed) override {
        ++record_.runsEnded;
        record_.completed = completed;
    }

private:
    ViewRecord& record_;
    int position_ = 0;
    int max_ = 100;
    std::string text_;
};

class TaskListExecutors : public OutputsFixture {
protected:
    void SetUp() override {
        OutputsFixture::SetUp();
        // The break flag is global and outlives a test. It is cleared here and again in TearDown,
        // so that a break requested by one test can't stop the run of another.
        BreakRequested = false;
    }
    void TearDown() override {
        BreakRequested = false;
        OutputsFixture::TearDown();
    }
    // Per-build tasks of those names in that order, each after the one
    // before it when requirements are given; then runs them with the bodies.
    void Run(const std::vector<std::string>& names, const std::map<std::string, TaskBody>& bodies,
             const std::map<std::string, int>& requirements = {}) {
        // Every declared task gets the same InvokeForEach value from invokeFor, so a test has to
        // change that field before it calls Run.
        const std::string declarations = TaskDeclarations(names, requirements, invokeFor);
        // The counter gives each run its own package name, Run1 and then Run2, since a test that
        // calls Run twice loads both packages into the same registry.
        const std::string package = "Run" + std::to_string(++runs_);
        LoadPackage(MakePackage(package, {{package + ".BuildTasks", TasksFile(declarations)},
                                          {package + ".BuildVariables",
                                           VariablesFile("<Variable Name=\"Pages\" Type=\"Integer\"/>\n")}}));
        // Only these tasks: a test may run several lists in one registry.
        std::vector<IntfPtr<IQ4XComponent>> tasks;
        // Looked up one by one in the order of the names. A name that an earlier run already used
        // would be ambiguous here, so tests with several runs vary their names.
        for (const std::string& name : names) tasks.push_back(Registry().MustFindComponent(kBuildTasksCategory, name));
        const IntfPtr<TQ4ROutputs_ReadOnly> chosen(new TQ4ROutputs_ReadOnly);
        for (const IntfPtr<IQ4ROutput>& output : runOutputs) chosen->Add(output);
        plan = std::make_unique<TBuildTaskPlan>(tasks, chosen.get());
        // The arguments take the linear list of the plan, the same list Task() reads afterwards.
        // Without a runProject a fake project stands in, which is enough for tasks that write no
        // files.
        args = IntfPtr<IQ4RBuildProcess_TaskListExecutorArgs>(new TQ4RBuildProcess_TaskListExecutorArgs(
            runProject ? runProject : IntfPtr<IVessaroProject>(new TFakeProject), chosen, messages, plan->Linear(),
            kBuildDepthNormal));
        // Set before the run, so that a test can check that the same reporter is back in the
        // arguments afterwards.
        args->SetStatusReporter(reporter);
        // The factory lambda refers to the fixture's view record, and FakeTasks supplies the
        // bodies by task name. A name without a body, such as Quiet, still runs and counts as
        // done.
        const IntfPtr<IQ4RBuildProcess_TaskListExecutor_Inner> inner(new TQ4RBuildProcess_TaskListExecutor_Inner(
            [this] { return std::make_unique<TRecordingView>(view); },
            FakeTasks(bodies)));
        // Has to be a named variable: an unnamed temporary would be destroyed at the end of this
        // statement, before the run below starts.
        const LoggerScope logging(logger);
        // RunTaskList turns the ways a run can be stopped into a text. Other exceptions pass
        // through Run to the test, and stoppedBy then keeps its former value.
        stoppedBy = RunTaskList(args.get(), inner.get());
    }
    // Valid only after Run and until the plan is reset or replaced by the next Run, because the
    // tasks are reached through the plan.
    IQ4RBuildProcess_TaskForOutput& Task(int index) { return *plan->Linear()->GetItem(index); }

    // Per-build tasks of a fake project unless a test sets these.
    std::string invokeFor = "Build";
    IntfPtr<IVessaroProject> runProject;
    std::vector<IntfPtr<IQ4ROutput>> runOutputs;
    IntfPtr<IqsProcessingMessages> messages{new TqsProcessingMessages};
    ViewRecord view;
    TWarningsLogger logger;
    std::unique_ptr<TBuildTaskPlan> plan;
    IntfPtr<IQ4RBuildProcess_TaskListExecutorArgs> args;
    IntfPtr<IQ4XStatusReporter> reporter{new TSilentStatusReporter};
    std::string stoppedBy = "(not stopped)";

private:
    int runs_ = 0;
};

TEST_F(TaskListExecutors, EachTaskEndsWithTheStatusPercentAndIconOfItsOutcome) {
    // Progress(4, 2) leaves a task at 2 of 4 steps, or 50 percent, and Progress(4, 1) at 25.
    // Blocked needs 100 percent from the task before it, which is Next and not the failed Broken,
    // so it runs.
    Run({"Quiet", "Half", "Quarter", "Broken", "Next", "Blocked", "Silent", "Sure"},
        {{"Half", Progress(4, 2)},
         {"Quarter", Progress(4, 1)},
         {"Broken", [](IQ4RBuildProcess_ExecuteTaskArgs&) { throw Exception("disk full"); }},
         {"Silent", [](IQ4RBuildProcess_ExecuteTaskArgs&) { AbortSilently(); }},
         {"Sure",
          [](IQ4RBuildProcess_ExecuteTaskArgs& args) {
              Progress(4, 1)(args);
              // A status set by the body wins over the one derived from progress: the percent
              // stays at 25, yet the row shows Success where Quarter shows Failure for the same
              // 25.
              args.GetCurrentTask()->SetStatus(kTaskStatusSucceeded);
          }}},
        {{"Blocked", 100}});
    // One entry for each name passed to Run, in the same order. The loop below runs to 8, so a new
    // task needs a name, an entry here and a higher bound.
    struct Expected {
        std::uint8_t status;
        std::int32_t percent;
        TTaskRowIcon icon;
    } expected[] = {
        {kTaskStatusDone, 100, TTaskRowIcon::Success},     // Quiet
        {kTaskStatusDone, 50, TTaskRowIcon::Pending},      // Half
        {kTaskStatusDone, 25, TTaskRowIcon::Failure},      // Quarter
        {kTaskStatusFailed, 100, TTaskRowIcon::Failure},   // Broken
        {kTaskStatusDone, 100, TTaskRowIcon::Success},     // Next, after the failure
        {kTaskStatusDone, 100, TTaskRowIcon::Success},     // Blocked: Next succeeded
        {kTaskStatusFailed, 100, TTaskRowIcon::Failure},   // Silent
        {kTaskStatusSucceeded, 25, TTaskRowIcon::Success}, // Sure
    };
    EXPECT_EQ(stoppedBy, "(not stopped)");
    EXPECT_EQ(view.rows, (std::vector<std::string>{"Quiet", "Half", "Quarter", "Broken", "Next", "Blocked", "Silent",
                                                   "Sure"}));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Task(i).GetStatus(), expected[i].status) << view.rows[static_cast<size_t>(i)];
        EXPECT_EQ(Task(i).GetPercentDone(), expected[i].percent) << view.rows[static_cast<size_t>(i)];
        EXPECT_EQ(view.icons[i], expected[i].icon) << view.rows[static_cast<size_t>(i)];
    }
    // Only the two tasks that threw are logged. Quarter shows the failure icon but leaves no
    // warning, and the silent abort is logged under the name of its task.
    EXPECT_EQ(logger.warnings, (std::vector<std::string>{"Failed: disk full", "Failed: Silent"}));
    EXPECT_EQ(view.selections, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, -1}));
    EXPECT_EQ(view.runsEnded, 1);
    EXPECT_TRUE(view.completed);
}

TEST_F(TaskListExecutors, ATaskWhosePrerequisiteFellShortDoesNotRun) {
    bool ran = false;
    // Quarter stops at 25 percent, which is below the 50 that Strict asks for, so Strict fails at
    // 0 percent without its body being called. Lenient follows that failed task but asks for 0,
    // and 0 is enough.
    Run({"Quarter", "Strict", "Lenient"},
        {{"Quarter", Progress(4, 1)}, {"Strict", [&](IQ4RBuildProcess_ExecuteTaskArgs&) { ran = true; }}},
        {{"Strict", 50}, {"Lenient", 0}});
    EXPECT_FALSE(ran);
    EXPECT_EQ(Task(1).GetStatus(), kTaskStatusFailed);
    EXPECT_EQ(Task(1).GetPercentDone(), 0);
    EXPECT_EQ(view.icons[1], TTaskRowIcon::Failure);
    // A requirement of 0 lets a task run after a failed one.
    EXPECT_EQ(Task(2).GetStatus(), kTaskStatusDone);
}

TEST_F(TaskListExecutors, StatusFourABreakAndAnAbortStopTheRunAndArePassedOn) {
    // The middle task of three stops the run in each case, and stoppedBy is the text expected from
    // RunTaskList. Four only sets its status and returns, Abort sets it and throws as well, and
    // Break raises the global flag and then steps its progress.
    struct Case {
        const char* name;
        TaskBody body;
        std::string stoppedBy;
        std::uint8_t status;
    } cases[] = {
        {"Four", SetsStatus(kTaskStatusAbortBuild), "silent abort", kTaskStatusAbortBuild},
        {"Abort",
         [](IQ4RBuildProcess_ExecuteTaskArgs& args) {
             args.GetCurrentTask()->SetStatus(kTaskStatusAbortBuild);
             AbortSilently();
         },
         "Aborting build process", kTaskStatusAbortBuild},
        {"Break",
         [](IQ4RBuildProcess_ExecuteTaskArgs& args) {
             BreakRequested = true;
             args.GetCurrentTask()->StepProgress();
         },
         "break", kTaskStatusRunning},
    };
    for (const Case& c : cases) {
        // Rows, icons and runsEnded add up over several runs, so each case starts with an empty
        // record. Otherwise runsEnded would be 2 in the second case.
        view = ViewRecord();
        // The case name is part of all three task names, for instance FirstFour, Four and
        // LastFour, so that the lookup in the shared registry finds the tasks of this case.
        Run({std::string("First") + c.name, c.name, std::string("Last") + c.name}, {{c.name, c.body}});
        EXPECT_EQ(stoppedBy, c.stoppedBy) << c.name;
        EXPECT_EQ(Task(0).GetStatus(), kTaskStatusDone) << c.name;
        EXPECT_EQ(Task(1).GetStatus(), c.status) << c.name;
        // A task's abort shows its red face; a break leaves the row as it was.
        if (c.status == kTaskStatusAbortBuild)
            EXPECT_EQ(view.icons[1], TTaskRowIcon::Failure) << c.name;
        else
            EXPECT_FALSE(view.icons.count(1)) << c.name;
        // The last task was never started: it still has its reset status and its row has no icon.
        EXPECT_EQ(Task(2).GetStatus(), kTaskStatusReset) << c.name;
        EXPECT_FALSE(view.icons.count(2)) << c.name;
        EXPECT_EQ(view.runsEnded, 1) << c.name;
        EXPECT_FALSE(view.completed) << c.name;
        // Nothing in this loop clears the flag that the Break case raised, so it has to be down
        // again by the time Run returns.
        EXPECT_FALSE(BreakRequested) << c.name;
        // Frees this plan before the next case loads its package. The assignment in Run would free
        // it only after the new plan had been built.
        plan.reset();
    }
}

TEST_F(TaskListExecutors, TasksReportThroughTheViewAndTheArgumentsGetTheirReporterBack) {
    // Holding the reporter here keeps it alive past the run, which the late call at the end of the
    // test depends on.
    IntfPtr<IQ4XStatusReporter> seen;
    Run({"Report"}, {{"Report", [&](IQ4RBuildProcess_ExecuteTaskArgs& args) {
                          seen = args.GetStatusReporter();
                          seen->SetStatusText("Writing");
                          EXPECT_EQ(args.GetCurrentTask()->GetDisplayName(), "Report");
                      }}});
    EXPECT_NE(seen, reporter);
    EXPECT_EQ(args->GetStatusReporter(), reporter);
    // The empty text comes from the run itself, which clears the status text after the task has
    // set its own.
    EXPECT_EQ(view.statusTexts, (std::vector<std::string>{"Writing", ""}));
    // Kept after the run, the view's reporter shows nothing more.
    seen->SetStatusText("Late");
    EXPECT_EQ(view.statusTexts.size(), 2u);
}

TEST_F(TaskListExecutors, TasksWriteOnlyInsideTheProjectsFolder) {
    namespace fs = std::filesystem;
    // A folder beside the project that both links point to. Linked sends a whole output folder
    // there, while Good/sub sends only a subfolder of a proper output there, so the two are caught
    // at different moments.
    const std::string victim = scratch.File("victim");
    fs::create_directories(victim);
    fs::create_directories(ProjectDirectory() + "Good");
    fs::create_symlink(victim, ProjectDirectory() + "Linked");
    fs::create_symlink(victim, ProjectDirectory() + "Good/sub");
    // With one task per output, Page and SubPage are each planned for Good and for Linked. The
    // real project is needed here because the check compares paths with its folder.
    invokeFor = "Output";
    runProject = IntfPtr<IVessaroProject>(project.get());
    runOutputs = {Add("Good", "PlainHTML"), Add("Linked", "PlainHTML")};
    std::vector<std::string> ran;
    // The file name is captured by value because the returned body outlives the parameter. The
    // list is captured by reference, so it has to live until Run returns.
    const auto writes = [&ran](const std::string& file) {
        return [&ran, file](IQ4RBuildProcess_ExecuteTaskArgs& args) {
            const std::string folder = args.GetCurrentTask()->GetOutput()->GetEngineSettings()->GetOutputDirectory();
            // Recorded before the write, so the list also shows a body that was started but whose
            // write was refused, as with sub/page.htm.
            ran.push_back(folder + file);
            WriteFileAtomically(folder + file, "page");
        };
    };
    Run({"Page", "SubPage"}, {{"Page", writes("page.htm")}, {"SubPage", writes("sub/page.htm")}});
    // Both bodies ran for Good and neither ran for Linked, whose tasks were skipped before they
    // started.
    EXPECT_EQ(ran, (std::vector<std::string>{ProjectDirectory() + "Good/page.htm",
                                             ProjectDirectory() + "Good/sub/page.htm"}));
    EXPECT_TRUE(fs::is_regular_file(ProjectDirectory() + "Good/page.htm"));
    EXPECT_TRUE(fs::is_empty(victim));
    // One message for the output, although two tasks were planned for it. The rfind call with
    // position 0 tests for a prefix, so the rest of the text is left open.
    ASSERT_EQ(messages->Count(), 1);
    EXPECT_EQ(messages->GetMessage(0)->GetText().rfind("The output Linked is not built: \"" + ProjectDirectory() +
                                                           "Linked\" leads outside " + scratch.File("P"),
                                                       0),
              0u)
        << messages->GetMessage(0)->GetText();
    ASSERT_EQ(logger.warnings.size(), 1u);
    EXPECT_NE(logger.warnings[0].find("\"" + ProjectDirectory() + "Good/sub\" leads outside"), std::string::npos)
        << logger.warnings[0];
    // Picks the tasks by output name, so the test does not depend on how the plan orders tasks and
    // outputs.
    for (int i = 0; i < plan->Linear()->GetCount(); ++i)
        if (Task(i).GetOutput()->GetName() == "Linked") EXPECT_EQ(Task(i).GetStatus(), kTaskStatusSkipped);
}

TEST_F(TaskListExecutors, AComponentWithoutTaskInstanceFailsItsTask) {
    LoadPackage(MakePackage("Plain", {{"Plain.BuildTasks", TasksFile("<Task Name=\"Plain\" InvokeForEach=\"Build\"/>\n")},
                                      {"Plain.BuildVariables",
                                       VariablesFile("<Variable Name=\"Pages\" Type=\"Integer\"/>\n")}}));
    const IntfPtr<TQ4ROutputs_ReadOnly> chosen(new TQ4ROutputs_ReadOnly);
    const TBuildTaskPlan plain(GetAllBuildTasks(), chosen.get());
    const IntfPtr<IQ4RBuildProcess_TaskListExecutorArgs> runArgs(new TQ4RBuildProcess_TaskListExecutorArgs(
        IntfPtr<IVessaroProject>(new TFakeProject), chosen, IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages),
        plain.Linear(), kBuildDepthNormal));
    // Built without FakeTasks, unlike in Run, so the inner executor has to look for the task
    // instance of the component. This one was declared without any.
    const IntfPtr<IQ4RBuildProcess_TaskListExecutor_Inner> inner(
        new TQ4RBuildProcess_TaskListExecutor_Inner([this] { return std::make_unique<TRecordingView>(view); }));
    const LoggerScope logging(logger);
    StandardTaskListExecutorOuter()->Execute(runArgs.get(), inner.get());
    EXPECT_EQ(plain.Linear()->GetItem(0)->GetStatus(), kTaskStatusFailed);
    ASSERT_EQ(logger.warnings.size(), 1u);
    // Only the prefix is compared, because the wording after it is not what this test is about.
    EXPECT_EQ(logger.warnings[0].rfind("Failed: ", 0), 0u);
}

// A job a task leaves beside the later tasks (a file written) is done when
// the run returns, and its failure fails the run there, once.
TEST_F(TaskListExecutors, JobsATaskLeavesBesideAreDoneWhenTheRunEndsAndTheirFailureIsThrownThere) {
    // Sets four work threads so that jobs can really run beside the tasks. The destructor sets the
    // count back to 0 however the test is left, also by an exception.
    struct FourWorkThreads {
        FourWorkThreads() { SetWorkThreadCount(4); }
        ~FourWorkThreads() { SetWorkThreadCount(0); }
    } threads;
    // Atomic because a work thread may set it while the thread of the test reads it.
    std::atomic<bool> written{false};
    Run({"Leaves", "Next"}, {{"Leaves", [&](IQ4RBuildProcess_ExecuteTaskArgs&) {
                                  RunBesideTheBuild([&] {
                                      // Far longer than the empty task Next takes, so the flag is
                                      // true after Run only if the run waited for the job.
                                      std::this_thread::sleep_for(std::chrono::milliseconds(200));
                                      written = true;
                                  });
                              }}});
    EXPECT_TRUE(written.load());
    try {
        // The body itself returns normally and the job throws later. The exception must still come
        // out of Run in the thread of the test, with its message unchanged.
        Run({"Fails"}, {{"Fails", [](IQ4RBuildProcess_ExecuteTaskArgs&) {
                             RunBesideTheBuild([] {
                                 std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                 throw Exception("Cannot write file \"structures\".");
                             });
                         }}});
        ADD_FAILURE() << "the run did not fail";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot write file \"structures\".");
    }
    // The failure was handed over by the run, so a further wait finds nothing left to throw.
    EXPECT_NO_THROW(WaitForJobsBesideTheBuild());
}

}  // namespace
