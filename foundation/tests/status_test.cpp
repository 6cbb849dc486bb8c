/*
 * Exercises the break request, the nested wait cursor, the replaceable current status bar and the
 * status reporters. Two in-memory fakes take the place of real controls: a reporter writes through
 * the control interface, and the test reads the fake's public fields. The break flag, the host's
 * busy state and the choice of status bar are shared beyond a single test, so the tests that
 * change them also put them back.
 */
#include <gtest/gtest.h>

#include <map>

#include "foundation/base/errors.h"
#include "foundation/host/break_check.h"
#include "foundation/host/status_bar.h"
#include "foundation/host/status_reporter.h"
#include "foundation/host/ui_host.h"
#include "foundation/host/wait_cursor.h"

using namespace vessaro;

namespace {

class FakeProgressBar : public ProgressBarControl {
public:
    void SetPosition(int p) override { position = p; }
    int GetPosition() const override { return position; }
    void SetMaximum(int m) override { maximum = m; }
    int position = 0;
    int maximum = 100;
};

class FakeStatusBar : public StatusPanelsControl {
public:
    bool ShowsSinglePanel() const override { return single; }
    void SetSimpleText(const std::string& t) override { simple = t; }
    std::string GetSimpleText() const override { return simple; }
    // Creates the entry on first write, which lets a test take an empty map as proof that no panel
    // was written.
    void SetPanelText(int i, const std::string& t) override { panels[i] = t; }
    std::string GetPanelText(int i) const override {
        // A lookup with find adds no entry, as operator[] would, and keeps the method const; a
        // panel that was not written reads as empty.
        auto it = panels.find(i);
        return it == panels.end() ? std::string() : it->second;
    }
    bool single = false;
    std::string simple;
    std::map<int, std::string> panels;
};

TEST(BreakCheck, RaisesOncePerRequest) {
    EXPECT_NO_THROW(ProcessMessagesAndCheckBreak());
    BreakRequested = true;
    EXPECT_THROW(ProcessMessagesAndCheckBreak(), EQSBreak);
    // Raising the exception uses up the request: the flag is already cleared when EQSBreak
    // arrives, so the next call passes.
    EXPECT_FALSE(BreakRequested);
    EXPECT_NO_THROW(ProcessMessagesAndCheckBreak());
}

TEST(WaitCursor, NestsAndRestoresAtZero) {
    TL1WaitCursor cursor;
    cursor.Start();
    cursor.Start();
    EXPECT_TRUE(HeadlessHost().Busy());
    cursor.Stop();
    EXPECT_TRUE(HeadlessHost().Busy());
    cursor.Stop();
    EXPECT_FALSE(HeadlessHost().Busy());
    cursor.Stop();  // unbalanced: still the default cursor
    EXPECT_FALSE(HeadlessHost().Busy());
    // The count ran 1, 2, 1, 0, -1; it is not clamped at zero.
    EXPECT_EQ(cursor.Count(), -1);
}

TEST(StatusBar, DummyKeepsValuesAndCanBeReplacedAndRestored) {
    IntfPtr<IqsStatusBar> dummy = DummyStatusBar();
    EXPECT_EQ(CurrentStatusBar(), dummy);
    dummy->SetFirstValue(3);
    dummy->SetSecondValue(7);
    dummy->SetText("busy");
    EXPECT_EQ(dummy->GetFirstValue(), 3);
    EXPECT_EQ(dummy->GetSecondValue(), 7);
    EXPECT_EQ(dummy->GetText(), "busy");
    EXPECT_EQ(dummy->Reserved9(), 0);

    CurrentStatusBar() = IntfPtr<IqsStatusBar>(new TqsDummyStatusBar);
    // The accessor returns an assignable reference, so the line above swaps the bar for all later
    // callers. Two dummy bars compare unequal, which shows that the restore brings back the first
    // instance and not merely another dummy.
    EXPECT_FALSE(CurrentStatusBar() == dummy);
    RestoreDummyStatusBar();
    EXPECT_EQ(CurrentStatusBar(), dummy);
}

TEST(StatusReporter, NullReporterReportsNothing) {
    TL1StatusReporter reporter;
    reporter.SetProgress(5);
    reporter.SetTaskText("t");
    // The base reporter stores nothing, so the getters do not return what the setters were given.
    EXPECT_EQ(reporter.GetProgress(), 0);
    EXPECT_EQ(reporter.GetTaskText(), "");
    EXPECT_EQ(reporter.GetStatusText(), "");
}

TEST(ProgressBarStatusReporter, BeginProgressSetsMaximumMinusOneAndShowsTaskText) {
    FakeProgressBar bar;
    FakeStatusBar status;
    status.panels[0] = "Ready";
    TL1ProgressBarStatusReporter reporter;
    reporter.SetProgressBar(&bar);
    reporter.SetStatusBar(&status);
    reporter.SetTaskText("Parsing");
    reporter.BeginProgress(10);
    // Ten steps are numbered 0 to 9, hence a maximum of 10 - 1.
    EXPECT_EQ(bar.maximum, 9);
    EXPECT_EQ(status.panels[0], "Parsing");
    reporter.SetProgress(4);
    EXPECT_EQ(reporter.GetProgress(), 4);
    reporter.EndProgress();
    EXPECT_EQ(status.panels[0], "Parsing");  // the text saved at BeginProgress was the task text
    EXPECT_EQ(bar.position, 0);
}

TEST(ProgressBarStatusReporter, EndProgressRestoresTheSavedText) {
    FakeStatusBar status;
    TL1ProgressBarStatusReporter reporter;
    reporter.SetStatusBar(&status);
    reporter.SetStatusText("Ready");
    reporter.BeginProgress(3);
    // No task text is set here, so BeginProgress saves "Ready"; this text overwrites the panel and
    // EndProgress writes the saved one back.
    reporter.SetStatusText("Step 1");
    reporter.EndProgress();
    EXPECT_EQ(status.panels[0], "Ready");
}

TEST(ProgressBarStatusReporter, WritesSinglePanelTextWhenTheBarShowsOne) {
    FakeStatusBar status;
    status.single = true;
    TL1ProgressBarStatusReporter reporter;
    reporter.SetStatusBar(&status);
    reporter.SetStatusText("simple");
    EXPECT_EQ(status.simple, "simple");
    EXPECT_TRUE(status.panels.empty());
    EXPECT_EQ(reporter.GetStatusText(), "simple");
}

TEST(ProgressBarStatusReporter, WithoutControlsIsQuiet) {
    TL1ProgressBarStatusReporter reporter;
    reporter.SetProgress(3);
    reporter.SetStatusText("x");
    // The position is not remembered by the reporter itself: with no progress bar attached, the 3
    // is lost and 0 comes back.
    EXPECT_EQ(reporter.GetProgress(), 0);
    EXPECT_EQ(reporter.GetStatusText(), "");
}

}  // namespace
