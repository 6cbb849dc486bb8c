// The build-task viewer without a display: its dependency tree and its
// bound on cycles, the pages "Execute!" fills from a fixture package, the
// cycle error, and its simple action.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/actions/simple_action.h"
#include "framework/components/component_interfaces.h"
#include "project/stub_task_for_output.h"
#include "project/tasks/build_task_viewer.h"
#include "project/tasks/build_task_viewer_action.h"
#include "project/tasks/dependency_tree.h"
#include "project/tasks/task_for_output.h"
#include "project/tests/build_fakes.h"
#include "project/tests/outputs_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// A task known by its name, with its dependents and its counter.
class TNamedTask final : public TStubTaskForOutput {
public:
    using TStubTaskForOutput::TStubTaskForOutput;
    // Returns null once Cut has run, so a graph must not be walked after its destructor has
    // started.
    IntfPtr<IQ4RBuildProcess_TasksForOutput> GetDependents() override { return dependents_; }
    std::int32_t GetCounter() override { return counter_; }
    void SetCounter(std::int32_t counter) override { counter_ = counter; }
    // Drops this task's hold on its dependents, so tasks in a cycle no longer reach each other
    // through their lists.
    void Cut() { dependents_ = nullptr; }

private:
    IntfPtr<IQ4RBuildProcess_TasksForOutput> dependents_{new TFakeTasksForOutput};
    std::int32_t counter_ = 0;
};

// Tasks named in order with edges "A>B" (B runs after A).
class TaskGraph {
public:
    // Edges are pairs of positions in names and are not range-checked. All tasks are created
    // before any edge is added, so an edge may point forward or back, as {1, 2} and {2, 1} do in
    // the cycle test.
    TaskGraph(const std::vector<std::string>& names, const std::vector<std::pair<int, int>>& edges) {
        for (const std::string& name : names) {
            tasks_.emplace_back(new TNamedTask(name));
            list_->Add(tasks_.back());
        }
        // The second task joins the first one's dependents: {0, 1} puts task 1 in the list of task
        // 0. The order of the edges is therefore the order of the children in the printed tree.
        for (const auto& [from, to] : edges) tasks_[static_cast<size_t>(from)]->GetDependents()->Add(tasks_[static_cast<size_t>(to)]);
    }
    // Tasks in a cycle hold each other through their dependents lists, and releasing tasks_ alone
    // would not undo that. Each link is cut first, while tasks_ still keeps every task alive.
    ~TaskGraph() {
        for (const IntfPtr<TNamedTask>& task : tasks_) task->Cut();
    }
    std::string Tree() {
        std::ostringstream out;
        PrintDependencyTree(BuildDependencyTree(*list_), out);
        return out.str();
    }

private:
    std::vector<IntfPtr<TNamedTask>> tasks_;
    IntfPtr<IQ4RBuildProcess_TasksForOutput> list_{new TFakeTasksForOutput};
};

// Load and Other are the roots because no edge leads to them. Write is reached by
// Load-Parse-Write, Load-Write and Other-Write, so it is printed three times, each time indented
// by the depth of that path.
TEST(DependencyTree, RootsComeInListOrderAndATaskShowsOnceForEveryPath) {
    TaskGraph graph({"Load", "Parse", "Other", "Write"}, {{0, 1}, {1, 3}, {0, 3}, {2, 3}});
    EXPECT_EQ(graph.Tree(), "Load\n  Parse\n    Write\n  Write\nOther\n  Write\n");
}

TEST(DependencyTree, ACycleEndsWhereAChildsCounterWouldGoBelowZero) {
    // Root > A > B > A ...: with 3 tasks each counter starts at 5, so A and B
    // are shown five times each and the sixth A is not added.
    TaskGraph graph({"Root", "A", "B"}, {{0, 1}, {1, 2}, {2, 1}});
    std::string expected = "Root\n";
    // Ten levels are the five showings of A and the five of B: odd levels are A, even ones B, each
    // indented two spaces more than its parent.
    for (int level = 1; level <= 10; ++level)
        expected += std::string(static_cast<size_t>(level) * 2, ' ') + (level % 2 ? "A" : "B") + "\n";
    EXPECT_EQ(graph.Tree(), expected);
    // A cycle without a way in has no root and no node.
    TaskGraph closed({"A", "B"}, {{0, 1}, {1, 0}});
    EXPECT_EQ(closed.Tree(), "");
}

// Gives every test a project with three outputs, two of format WinHelp and one of HTMLHelp, so
// expansion can show both a task that runs for all outputs and one that runs for some of them.
class BuildTaskViewer : public OutputsFixture {
protected:
    void SetUp() override {
        OutputsFixture::SetUp();
        Add("Out1", "WinHelp");
        Add("Out2", "WinHelp");
        Add("Out3", "HTMLHelp");
    }
    void TearDown() override {
        // The current project and the runner are shared beyond a single test. A project left
        // behind would make the action start out enabled, and a runner left behind could refer to
        // locals of a finished test.
        CurrentProject() = nullptr;
        SetBuildTaskViewerRunner(nullptr);
        OutputsFixture::TearDown();
    }
    // Titles tell the expanded copies of a task apart, as in "B (Out1)", while Names gives the
    // bare "B" that the copies share.
    static std::vector<std::string> Titles(const std::vector<TBuildTaskViewerRow>& rows) {
        std::vector<std::string> titles;
        for (const TBuildTaskViewerRow& row : rows) titles.push_back(row.title);
        return titles;
    }
    static std::vector<std::string> Names(const std::vector<TBuildTaskViewerRow>& rows) {
        std::vector<std::string> names;
        for (const TBuildTaskViewerRow& row : rows) names.push_back(row.name);
        return names;
    }
};

using Page = TBuildTaskViewerModel::Page;

TEST_F(BuildTaskViewer, ExecuteFillsThePagesWithTheExpandedAndTheSortedTasks) {
    LoadPackage(PackageData("Plan.Q4X"));
    TBuildTaskViewerModel model(*project);
    EXPECT_EQ(model.generators.category, "Services/BuildProcess/TaskForOutputGenerators");
    EXPECT_EQ(model.generators.names, std::vector<std::string>{"Standard"});
    EXPECT_EQ(model.linearizers.selected, 0);
    // The unexpanded tasks are already listed when the model is built; the other two row pages are
    // checked only after Execute.
    EXPECT_EQ(Names(model.Rows(Page::BeforeExpansion)), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(model.ActivePage(), Page::DependencyTree);
    model.invokeTaskExecutor = false;
    model.Execute();
    // A and D appear once, B for the two WinHelp outputs and C for all three, which makes 1 + 2 +
    // 3 + 1 = 7 rows.
    EXPECT_EQ(Titles(model.Rows(Page::AfterExpansion)),
              (std::vector<std::string>{"A", "B (Out1)", "B (Out2)", "C (Out1)", "C (Out2)", "C (Out3)", "D"}));
    // A task follows everything it depends on: C (Out1) waits for B (Out1) and C (Out2) for B
    // (Out2). C (Out3) has no B to wait for and can come right after A, while D waits for every C.
    EXPECT_EQ(Titles(model.Rows(Page::AfterSorting)),
              (std::vector<std::string>{"A", "C (Out3)", "B (Out1)", "C (Out1)", "B (Out2)", "C (Out2)", "D"}));
    EXPECT_EQ(Names(model.Rows(Page::AfterSorting))[1], "C");
    EXPECT_EQ(model.ActivePage(), Page::AfterSorting);
    std::ostringstream tree;
    PrintDependencyTree(model.Tree(), tree);
    // B and C are linked only within the same output. A and both B tasks are roots, so C (Out1)
    // and C (Out2) are printed twice, and D five times, once for each path to it.
    EXPECT_EQ(tree.str(), "A\n  C (Out1)\n    D\n  C (Out2)\n    D\n  C (Out3)\n    D\n"
                          "B (Out1)\n  C (Out1)\n    D\nB (Out2)\n  C (Out2)\n    D\n");
}

TEST_F(BuildTaskViewer, ATwoTaskCycleRaisesTheCycleErrorAndKeepsTheExpansion) {
    LoadPackage(PackageData("Cycle.Q4X"));
    TBuildTaskViewerModel model(*project);
    const std::string error = MessageOf([&] { model.Execute(); });
    // A result of 0 from rfind with start 0 means the message begins with this text. Which task
    // the message then names is left open.
    EXPECT_EQ(error.rfind("Found a cyclic dependency between buildtasks. The cycle goes through ", 0), 0u) << error;
    // Expansion is finished and its page filled before sorting finds the cycle, so those rows
    // survive the error while the sorted page stays empty.
    EXPECT_EQ(Titles(model.Rows(Page::AfterExpansion)), (std::vector<std::string>{"Load", "First", "Second"}));
    EXPECT_TRUE(model.Rows(Page::AfterSorting).empty());
}

TEST_F(BuildTaskViewer, TheActionIsAvailableWithACurrentProjectAndOpensTheViewerForIt) {
    const IntfPtr<IQ4XComponent> component = Registry().MustFindComponent("SimpleActions/Debug", "BuildTaskViewer");
    const IntfPtr<IqsSimpleAction> action = Supports<IqsSimpleAction>(component->GetActiveInstance().get());
    ASSERT_TRUE(action);
    // The enabled state is a second interface of the action object itself, so it is asked of the
    // action and not of the component.
    const IntfPtr<IqsSimpleActionState> state = Supports<IqsSimpleActionState>(action.get());
    ASSERT_TRUE(state);
    EXPECT_FALSE(state->GetEnabled());
    CurrentProject() = project;
    EXPECT_TRUE(state->GetEnabled());
    // With no runner installed, Execute fails with a message even though the action is enabled.
    EXPECT_EQ(MessageOf([&] { action->Execute(component.get()); }),
              "The build-task viewer has no window in this program");
    std::vector<std::string> shown;
    // The runner takes the place of the window. Recording the category from the model it receives
    // shows that it was called once, with a model already set up.
    SetBuildTaskViewerRunner([&](TBuildTaskViewerModel& model) { shown.push_back(model.generators.category); });
    action->Execute(component.get());
    EXPECT_EQ(shown, std::vector<std::string>{"Services/BuildProcess/TaskForOutputGenerators"});
}

}  // namespace
