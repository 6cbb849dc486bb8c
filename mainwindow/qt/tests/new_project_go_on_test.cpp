// The main window hands the new-project wizards their way on: to the
// outputs node and "NewOutput", while the window lives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/actions/actions_handlers.h"
#include "mainwindow/wizards/new_project_pages.h"
#include "mainwindow/qt/tests/main_window_fixture.h"

namespace vessaro {
namespace {

using testing_support::MainWindowFixture;

class TNewOutputRuns final : public TqsBaseActionHandler {
public:
    void Execute(IqsAction*, IqsActionArgs*) override { ++runs; }
    // Counts the executions, so a test can tell one run from none or from two.
    int runs = 0;
};

class NewProjectGoOn : public MainWindowFixture {};

TEST_F(NewProjectGoOn, IsSetWhileTheWindowLivesAndGoesWithIt) {
    // Checked before the window goes, so that the empty result after DropWindow is shown to come
    // from its going and not from a callable that was never set.
    ASSERT_TRUE(GoOnAfterNewProject());
    DropWindow();
    EXPECT_FALSE(GoOnAfterNewProject());
}

TEST_F(NewProjectGoOn, GoesToTheOutputsNodeAndRunsNewOutput) {
    std::vector<std::string> visited;
    actions.gotoProjectNode = [&](const std::string& node) { visited.push_back(node); };
    // The test adds the action itself and gives it the name the way on has to find it by; the
    // counting handler stands in for the real command.
    const IntfPtr<IqsAction> newOutput = app->GetActionSystem()->Add("{6A0B7C2D-0000-4000-8000-00000000A0D1}");
    newOutput->SetName("NewOutput");
    const IntfPtr<TNewOutputRuns> handler = MakeInterface<TNewOutputRuns>();
    newOutput->SetDefaultHandler(handler);
    // The first call fetches the callable, the second runs it.
    GoOnAfterNewProject()();
    EXPECT_EQ(visited, std::vector<std::string>{"Outputs"});
    EXPECT_EQ(handler->runs, 1);
}

}  // namespace
}  // namespace vessaro
