// Expanding declared tasks for the outputs of a build, linking their edges
// and ordering them; the progress and the run condition of a task.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/components/component_interfaces.h"
#include "project/all_build_tasks.h"
#include "project/build_categories.h"
#include "project/tasks/build_services.h"
#include "project/tasks/task_for_output.h"
#include "project/tests/outputs_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Declares tasks as XML in a package, expands them for chosen outputs with TBuildTaskPlan and
// compares the display names that result. Expanded() holds one entry per build or per output
// served, in the order of declaration, while Linear() holds the same entries in the order they
// run. Declare has to come first, because the tasks are found in the registry only once their
// package is loaded. Turning a list into its names lets one comparison check both content and
// order.
std::vector<std::string> Names(IQ4RBuildProcess_TasksForOutput& tasks) {
    std::vector<std::string> names;
    for (int i = 0; i < tasks.GetCount(); ++i) names.push_back(tasks.GetItem(i)->GetDisplayName());
    return names;
}

// Each entry is the task's name followed by the success it requires, as in "B (Out1) 80". A
// relation declared without SuccessRequirement shows up as 50.
std::vector<std::string> PrerequisitesOf(IQ4RBuildProcess_TaskForOutput& task) {
    std::vector<std::string> names;
    const IntfPtr<IQ4RBuildProcess_ExecuteAfterTasksForOutput> list = task.GetPrerequisites();
    for (int i = 0; i < list->GetCount(); ++i)
        names.push_back(list->GetItem(i)->GetTaskForOutput()->GetDisplayName() + " " +
                        std::to_string(list->GetItem(i)->GetSuccessRequirement()));
    return names;
}

class TaskExpansion : public OutputsFixture {
protected:
    // Declares the tasks, then makes the outputs given as (name, engine).
    IntfPtr<TQ4ROutputs_ReadOnly> Declare(const std::string& tasks,
                                         const std::vector<std::pair<std::string, std::string>>& chosen) {
        // Loading the package registers the tasks, which GetAllBuildTasks() and the registry
        // lookups in the tests rely on.
        LoadPackage(MakePackage("Tasks", {{"Tasks.BuildTasks", TasksFile(tasks)}}));
        IntfPtr<TQ4ROutputs_ReadOnly> list(new TQ4ROutputs_ReadOnly);
        // Outputs are added in the order given, and that order decides the order of a task's
        // entries in the expansion.
        for (const auto& [name, engine] : chosen) list->Add(Add(name, engine));
        return list;
    }
    IntfPtr<IQ4RBuildProcess_TaskForOutput> Find(IQ4RBuildProcess_TasksForOutput& tasks, const std::string& name) {
        for (int i = 0; i < tasks.GetCount(); ++i)
            if (tasks.GetItem(i)->GetDisplayName() == name) return tasks.GetItem(i);
        // Records a failure that names the task searched for, so a misspelt or missing entry is
        // recognisable in the test's report.
        ADD_FAILURE() << "no task " << name;
        return nullptr;
    }
};

// A and D run once per build, B once per WinHelp output, and C once for each output after both A
// and B. Together they cover edges from build to output, output to output and output to build, and
// a format filter on one end of an edge.
const char* const kFourTasks =
    "<Task Name=\"A\" InvokeForEach=\"Build\"/>\n"
    "<Task Name=\"B\" InvokeForEach=\"Output\"><Formats><Format>WinHelp</Format></Formats></Task>\n"
    "<Task Name=\"C\" InvokeForEach=\"Output\"><ExecutePosition><ExecuteAfter Task=\"A\"/>"
    "<ExecuteAfter Task=\"B\" SuccessRequirement=\"80\"/></ExecutePosition></Task>\n"
    "<Task Name=\"D\" InvokeForEach=\"Build\"><ExecutePosition><ExecuteAfter Task=\"C\"/></ExecutePosition></Task>\n";

TEST_F(TaskExpansion, TasksExpandPerOutputServedAndRunDepthFirst) {
    const auto chosen = Declare(kFourTasks, {{"Out1", "WinHelp"}, {"Out2", "WinHelp"}, {"Out3", "HTMLHelp"}});
    const TBuildTaskPlan plan(GetAllBuildTasks(), chosen.get());
    // Two WinHelp outputs and one HTML Help output give 1 + 2 + 3 + 1 = 7 entries.
    EXPECT_EQ(Names(*plan.Expanded()), (std::vector<std::string>{"A", "B (Out1)", "B (Out2)", "C (Out1)", "C (Out2)",
                                                                 "C (Out3)", "D"}));
    // Once A is placed, C (Out3) waits for nothing more and follows at once, while the other two C
    // entries still wait for their B. Placing B (Out1) then frees C (Out1), which runs before B
    // (Out2) gets its turn. D comes last because it needs all three C entries.
    EXPECT_EQ(Names(*plan.Linear()), (std::vector<std::string>{"A", "C (Out3)", "B (Out1)", "C (Out1)", "B (Out2)",
                                                               "C (Out2)", "D"}));
    // B serves no HTML Help output: only A comes before C (Out3).
    EXPECT_EQ(PrerequisitesOf(*Find(*plan.Expanded(), "C (Out3)")), (std::vector<std::string>{"A 50"}));
    // Edges between two per-output tasks stay within one output: C (Out1) waits for B (Out1) and
    // not for B (Out2).
    EXPECT_EQ(PrerequisitesOf(*Find(*plan.Expanded(), "C (Out1)")), (std::vector<std::string>{"A 50", "B (Out1) 80"}));
    // A per-build task after a per-output one waits for it on every output.
    EXPECT_EQ(PrerequisitesOf(*Find(*plan.Expanded(), "D")),
              (std::vector<std::string>{"C (Out1) 50", "C (Out2) 50", "C (Out3) 50"}));
    // Dependents are the same edges seen from the other end, so A lists each C entry that names it
    // as a prerequisite.
    EXPECT_EQ(Names(*Find(*plan.Expanded(), "A")->GetDependents()),
              (std::vector<std::string>{"C (Out1)", "C (Out2)", "C (Out3)"}));
    // Placed tasks keep the mark of the ordering.
    EXPECT_EQ(plan.Linear()->GetItem(6)->GetCounter(), -1);
}

TEST_F(TaskExpansion, BeforeRelationsOrderWithoutAddingPrerequisites) {
    // Late is declared first but has to wait for Early on both outputs. Free has no relations and
    // keeps its place after Late.
    const auto chosen = Declare(
        "<Task Name=\"Late\" InvokeForEach=\"Build\"/>\n"
        "<Task Name=\"Early\" InvokeForEach=\"Output\"><ExecutePosition><ExecuteBefore Task=\"Late\"/>"
        "</ExecutePosition></Task>\n"
        "<Task Name=\"Free\" InvokeForEach=\"Build\"/>\n",
        {{"Out1", "PlainHTML"}, {"Out2", "WinHelp"}});
    const TBuildTaskPlan plan(GetAllBuildTasks(), chosen.get());
    EXPECT_EQ(Names(*plan.Linear()), (std::vector<std::string>{"Early (Out1)", "Early (Out2)", "Late", "Free"}));
    // ExecuteBefore affects the order alone. Late gets no prerequisite from it, so the outcome of
    // Early has no say in whether Late may run.
    EXPECT_TRUE(PrerequisitesOf(*Find(*plan.Expanded(), "Late")).empty());
}

// Rtf serves only the WinHelp output and Pages only the PlainHTML one, so they never meet on the
// same output and the relation produces no edge. The format is written "winhelp" here, which shows
// that formats match engine names ignoring case.
TEST_F(TaskExpansion, ATaskAfterOneOfAnotherFormatGetsNoPrerequisite) {
    const auto chosen = Declare(
        "<Task Name=\"Rtf\" InvokeForEach=\"Output\"><Formats><Format>winhelp</Format></Formats></Task>\n"
        "<Task Name=\"Pages\" InvokeForEach=\"Output\"><Formats><Format>PlainHTML</Format></Formats>"
        "<ExecutePosition><ExecuteAfter Task=\"Rtf\"/></ExecutePosition></Task>\n",
        {{"Web", "PlainHTML"}, {"Hlp", "WinHelp"}});
    const TBuildTaskPlan plan(GetAllBuildTasks(), chosen.get());
    EXPECT_EQ(Names(*plan.Expanded()), (std::vector<std::string>{"Rtf (Hlp)", "Pages (Web)"}));
    EXPECT_TRUE(PrerequisitesOf(*Find(*plan.Expanded(), "Pages (Web)")).empty());
}

TEST_F(TaskExpansion, ErrorsNameTheTasks) {
    // All the faulty tasks are declared together, but each row below plans only its own, so one
    // error cannot hide another.
    const auto chosen = Declare(
        "<Task Name=\"One\" InvokeForEach=\"Build\"><ExecutePosition><ExecuteAfter Task=\"Two\"/></ExecutePosition>"
        "</Task>\n<Task Name=\"Two\" InvokeForEach=\"Build\"><ExecutePosition><ExecuteAfter Task=\"One\"/>"
        "</ExecutePosition></Task>\n"
        "<Task Name=\"Self\" InvokeForEach=\"Build\"><ExecutePosition><ExecuteAfter Task=\"Self\"/>"
        "</ExecutePosition></Task>\n<Task Name=\"After\" InvokeForEach=\"Build\"><ExecutePosition>"
        "<ExecuteAfter Task=\"Self\"/></ExecutePosition></Task>\n"
        "<Task Name=\"Lone\" InvokeForEach=\"Build\"><ExecutePosition><ExecuteBefore Task=\"Missing\"/>"
        "</ExecutePosition></Task>\n",
        {{"Out", "WinHelp"}});
    // The first row is a cycle of two tasks and the second a task that waits for itself, reached
    // from a task outside the cycle; there the message names Self twice and leaves After out.
    struct Case {
        std::vector<std::string> tasks;
        std::string message;
    } cases[] = {
        {{"One", "Two"}, "Found a cyclic dependency between buildtasks. The cycle goes through Two and One (and others)"},
        {{"After", "Self"},
         "Found a cyclic dependency between buildtasks. The cycle goes through Self and Self (and others)"},
        {{"Lone", "Missing"}, "Build task declared nowhere: Missing"},
    };
    for (const Case& c : cases) {
        std::vector<IntfPtr<IQ4XComponent>> tasks;
        // "Missing" is found although it is never declared: being named in Lone's relation is
        // enough to give it a registry entry. The planner is what reports that it has no
        // declaration.
        for (const std::string& name : c.tasks) tasks.push_back(Registry().MustFindComponent(kBuildTasksCategory, name));
        EXPECT_EQ(MessageOf([&] { TBuildTaskPlan plan(tasks, chosen.get()); }), c.message);
    }
}

// Here the plan is given only the task that holds the relation, so the message can name both ends:
// the task that refers and the one it refers to.
TEST_F(TaskExpansion, ARelationToAnUndeclaredTaskStopsTheExpansion) {
    const auto chosen = Declare("<Task Name=\"One\" InvokeForEach=\"Build\"><ExecutePosition>"
                                "<ExecuteAfter Task=\"Ghost\"/></ExecutePosition></Task>\n",
                                {{"Out", "WinHelp"}});
    // Given without the undeclared task itself, the relation still names it.
    const IntfPtr<IQ4XComponent> one = Registry().MustFindComponent(kBuildTasksCategory, "One");
    EXPECT_EQ(MessageOf([&] { TBuildTaskPlan plan({one}, chosen.get()); }),
              "Build task One refers to a task declared nowhere: Ghost");
}

// A null output stands for a task run once per build and gives the fixed suffix "ForEachBuild".
// Otherwise the suffix is the output's ID, not its name.
TEST_F(TaskExpansion, KeysNameTheTaskAndTheOutputOrTheBuild) {
    const auto chosen = Declare(kFourTasks, {{"Out1", "WinHelp"}});
    const IntfPtr<IQ4XComponent> a = Registry().MustFindComponent(kBuildTasksCategory, "A");
    EXPECT_EQ(TaskForOutputKey(*a, nullptr), "A@ForEachBuild");
    EXPECT_EQ(TaskForOutputKey(*a, chosen->GetItem(0).get()), "A@" + std::to_string(chosen->GetItem(0)->GetID()));
}

TEST_F(TaskExpansion, PercentDoneComesFromTheProgressUnlessStored) {
    // No outputs are needed, since the test makes the task entry itself with a null output.
    Declare(kFourTasks, {});
    const IntfPtr<IQ4XComponent> a = Registry().MustFindComponent(kBuildTasksCategory, "A");
    const IntfPtr<TQ4RBuildProcess_TaskForOutput> task(new TQ4RBuildProcess_TaskForOutput(a, nullptr));
    // A task whose progress was never set reports 100, not 0.
    EXPECT_EQ(task->GetPercentDone(), 100);
    task->SetProgressMax(4);
    task->SetProgressPosition(1);
    // Position 1 of a maximum of 4 gives 25 percent. The 70 stored next takes precedence over that
    // figure.
    EXPECT_EQ(task->GetPercentDone(), 25);
    task->SetPercentDone(70);
    EXPECT_EQ(task->GetPercentDone(), 70);
}

TEST_F(TaskExpansion, APrerequisiteAllowsATaskByItsOutcomeAndRequirement) {
    Declare(kFourTasks, {});
    const IntfPtr<IQ4XComponent> a = Registry().MustFindComponent(kBuildTasksCategory, "A");
    // For a finished task the percentage decides, and reaching the requirement exactly is enough:
    // 50 passes for 50, 49 does not. A task that succeeded passes even at 0 percent. A failed one
    // is refused for a requirement as low as 1, even at 100 percent, but passes when the
    // requirement is 0 or negative. One that was only reset does not meet 50.
    struct Case {
        std::uint8_t status;
        std::int32_t percent;
        std::int32_t requirement;
        bool allowed;
    } cases[] = {
        {kTaskStatusDone, 100, 100, true},    {kTaskStatusDone, 50, 50, true},   {kTaskStatusDone, 49, 50, false},
        {kTaskStatusSucceeded, 0, 100, true}, {kTaskStatusFailed, 100, 1, false}, {kTaskStatusFailed, 0, 0, true},
        {kTaskStatusFailed, 0, -5, true},     {kTaskStatusReset, 0, 50, false},
    };
    for (const Case& c : cases) {
        const IntfPtr<TQ4RBuildProcess_TaskForOutput> before(new TQ4RBuildProcess_TaskForOutput(a, nullptr));
        const IntfPtr<TQ4RBuildProcess_TaskForOutput> after(new TQ4RBuildProcess_TaskForOutput(a, nullptr));
        before->SetStatus(c.status);
        // The percentage has to be stored explicitly, because a task without progress would report
        // 100 and the rows with lower values would test nothing.
        before->SetPercentDone(c.percent);
        // Without prerequisites a task may run, so the result checked below comes from the one
        // edge added next.
        EXPECT_TRUE(after->CanExecute());
        after->GetPrerequisites()->Add(before, c.requirement);
        EXPECT_EQ(after->CanExecute(), c.allowed)
            << int(c.status) << " " << c.percent << "% for " << c.requirement;
    }
}

}  // namespace
