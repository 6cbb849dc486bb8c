// The console progress view: the line it redraws, what it leaves alone when
// standard error is no terminal, and Ctrl+C as its Abort button.

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>

#include "foundation/base/errors.h"
#include "foundation/host/break_check.h"
#include "framework/components/component_interfaces.h"
#include "project/build_categories.h"
#include "project/tasks/console_progress_view.h"
#include "project/tasks/task_for_output.h"
#include "project/tests/build_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

class ConsoleProgressView : public BuildFixture {
protected:
    void SetUp() override {
        BuildFixture::SetUp();
        // The flag is global to the process; a request left over from elsewhere would abort the
        // first step taken here.
        BreakRequested = false;
        // Write has a title and Compile has none, so the drawn lines show both cases: the title
        // where there is one, otherwise the name.
        LoadPackage(MakePackage("View", {{"View.BuildTasks",
                                          TasksFile("<Task Name=\"Write\" InvokeForEach=\"Build\">"
                                                    "<Doc><Title>Write topics</Title></Doc></Task>\n"
                                                    "<Task Name=\"Compile\" InvokeForEach=\"Build\"/>\n")}}));
        for (const char* name : {"Write", "Compile"})
            tasks->AddNew(Registry().MustFindComponent(kBuildTasksCategory, name).get(), nullptr);
    }
    void TearDown() override {
        BreakRequested = false;
        // The tasks were made from registered components, so they are released before the base
        // fixture takes its state down.
        tasks->DeepRelease();
        BuildFixture::TearDown();
    }

    IntfPtr<TQ4RBuildProcess_TasksForOutput> tasks{new TQ4RBuildProcess_TasksForOutput};
    std::ostringstream out;
};

TEST_F(ConsoleProgressView, OnATerminalOneLineIsRedrawnWhenItChanges) {
    {
        // A width of 0 leaves lines uncut.
        TConsoleBuildProgressView view(out, true, 0);
        view.ShowTasks(*tasks);
        view.SelectRow(1);
        // Changing the task does not draw by itself; its 3 of 4 shows up as 75% with the next
        // status text. Without a maximum the task had shown 100%.
        tasks->GetItem(1)->SetProgressMax(4);
        tasks->GetItem(1)->SetProgressPosition(3);
        view.SetStatusText("Unit1.pas");
        view.SetStatusText("Unit1.pas");
        view.SetProgressPosition(10);
        view.RunEnded(true);
    }
    // Two draws and a final clearing. The repeated status text and the view's own position leave
    // the line as it was, so they write nothing. Each write returns to the first column and erases
    // to the end of the line.
    EXPECT_EQ(out.str(), "\r\033[K[2/2] Compile 100%\r\033[K[2/2] Compile 75%  Unit1.pas\r\033[K");
}

TEST_F(ConsoleProgressView, LinesAreCutToTheTerminalWidth) {
    TConsoleBuildProgressView view(out, true, 12);
    view.ShowTasks(*tasks);
    view.SelectRow(0);
    // The full line "[1/2] Write topics 100%" has 23 characters, too many for a width of 12.
    EXPECT_EQ(view.Line(), "[1/2] Write");
    view.RunEnded(true);
}

TEST_F(ConsoleProgressView, WithoutATerminalNothingIsDrawn) {
    TConsoleBuildProgressView view(out, false, 80);
    view.ShowTasks(*tasks);
    view.SelectRow(0);
    view.SetStatusText("Unit1.pas");
    // The line is still composed, though none of it reaches the stream.
    EXPECT_EQ(view.Line(), "[1/2] Write topics 100%  Unit1.pas");
    view.RunEnded(false);
    EXPECT_EQ(out.str(), "");
}

TEST_F(ConsoleProgressView, MessagesGoToTheHostBeforeItAndClearTheLine) {
    TConsoleBuildProgressView view(out, true, 0);
    view.ShowTasks(*tasks);
    view.SelectRow(0);
    // While it runs, the view is itself the UI host and passes message boxes on to the host it
    // replaced.
    EXPECT_EQ(&UIHost(), static_cast<UserInterfaceHost*>(&view));
    UIHost().MessageBox(DialogKind::Warning, "Look out", DialogButtons::Ok);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Look out"}));
    // Drawn, cleared for the message, then drawn again unchanged.
    EXPECT_EQ(out.str(), "\r\033[K[1/2] Write topics 100%\r\033[K\r\033[K[1/2] Write topics 100%");
    view.RunEnded(true);
    EXPECT_EQ(&UIHost(), static_cast<UserInterfaceHost*>(&HeadlessHost()));
}

TEST_F(ConsoleProgressView, CtrlCAsksForABreakAtTheNextStep) {
    struct sigaction before {};
    // With a null new action this only reads the current handler, to compare with after the run.
    sigaction(SIGINT, nullptr, &before);
    {
        TConsoleBuildProgressView view(out, false, 0);
        view.ShowTasks(*tasks);
        view.SelectRow(0);
        std::raise(SIGINT);
        // The signal handler has already run when raise returns, yet it leaves the flag alone. The
        // request takes effect in the next progress step, which throws.
        EXPECT_FALSE(BreakRequested);
        EXPECT_THROW(tasks->GetItem(0)->StepProgress(), EQSBreak);
        EXPECT_EQ(view.GetStatusText(), "Aborting...");
        // Asked once: the next step goes on.
        EXPECT_NO_THROW(ProcessMessagesAndCheckBreak());
        view.RunEnded(false);
    }
    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    // The handler that was in place before the view is back.
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
