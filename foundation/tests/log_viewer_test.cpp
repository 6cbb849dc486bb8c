// The log viewer's logic without a window: its pages and their images, the
// tree's images, the hierarchy, clearing, copying and the logger its level
// choice returns.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/host/scripted_host.h"
#include "foundation/logview/log_viewer.h"
#include "foundation/logview/sample_log.h"
#include "foundation/markup/log_document.h"

using namespace vessaro;

namespace {

std::vector<std::string> PageTexts(const TqsLinearizedEntries& entries) {
    std::vector<std::string> texts;
    for (int i = 0; i < entries.Count(); ++i) texts.push_back(entries.GetEntry(i)->Text());
    return texts;
}

std::vector<std::string> HierarchyRowTexts(const LogViewer& viewer) {
    std::vector<std::string> texts;
    for (int row = 0; row < viewer.HierarchyCount(); ++row) texts.push_back(viewer.HierarchyRow(row).Text());
    return texts;
}

// Counts the viewer's callbacks. The selected entry is kept by address only, so it is valid just
// as long as the logger holds that entry.
struct RecordingLogView : LogViewerView {
    void LogRefreshed() override { ++refreshes; }
    void SelectEntry(const TqsLogEntry& entry) override { selected = &entry; }
    void HierarchyChanged() override { ++hierarchyChanges; }
    int refreshes = 0;
    const TqsLogEntry* selected = nullptr;
    int hierarchyChanges = 0;
};

// Puts the global loggers back as they were.
class LogViewerTest : public testing::Test {
protected:
    void TearDown() override {
        SetLogger(nullptr);
        StandardLogger().SetLevel(savedLevel_);
        StandardLogger().Clear();
        InstallLogViewerRunner(nullptr);
    }

private:
    // Read while the fixture is constructed, before a test body can change the level.
    LogLevel savedLevel_ = StandardLogger().GetLevel();
};

TEST(LoggingChoice, FollowsTheLevelOfTheLogger) {
    // Several levels share a choice: 1 and 2 are both HighLevel, and everything tested from 3 to
    // 255 is Detailed. The exact level can therefore not be recovered from the choice.
    const struct {
        LogLevel level;
        LoggingChoice choice;
    } cases[] = {{0, LoggingChoice::Off},      {1, LoggingChoice::HighLevel}, {2, LoggingChoice::HighLevel},
                 {3, LoggingChoice::Detailed}, {4, LoggingChoice::Detailed},  {255, LoggingChoice::Detailed}};
    for (const auto& c : cases) {
        TqsStandardLogger logger;
        logger.SetLevel(c.level);
        EXPECT_EQ(LogViewer(logger).Choice(), c.choice) << "level " << int(c.level);
    }
}

TEST(LogEntryImage, ShowsTheTaskStatusOrTheEntryKind) {
    TqsLogEntry_Task parent(nullptr, "root");
    const struct {
        TaskStatus status;
        int image;
    } tasks[] = {{TaskStatus::Failed, 0}, {TaskStatus::SubFailed, 1}, {TaskStatus::Ok, 6}, {TaskStatus::Open, 7}};
    for (const auto& c : tasks) {
        TqsLogEntry_Task task(&parent, "task");
        task.SetStatus(c.status);
        EXPECT_EQ(LogEntryImage(task), c.image) << "status " << int(c.status);
    }
    // Both warning kinds share image 3, and a number outside the known kinds yields kLogImageNone
    // instead of an error.
    const struct {
        LogEntryKind kind;
        int image;
    } entries[] = {{LogEntryKind::Hint, 4}, {LogEntryKind::UserWarning, 3}, {LogEntryKind::DevWarning, 3},
                   {LogEntryKind::Bug, 8}, {static_cast<LogEntryKind>(9), kLogImageNone}};
    for (const auto& c : entries)
        EXPECT_EQ(LogEntryImage(TqsBasicLogEntry(&parent, "entry", c.kind, 0)), c.image) << "kind " << int(c.kind);
}

TEST(LogViewerPages, ListTheFailedTasksWarningsPossibleBugsAndBugsWithTheirImages) {
    TqsStandardLogger logger;
    FillSampleLog(logger);
    LogViewer viewer(logger);
    RecordingLogView view;
    viewer.SetView(&view);
    // Attaching a view does not refresh by itself. The refresh stays pending until the first Shown
    // carries it out.
    EXPECT_TRUE(viewer.RefreshPending());
    viewer.Shown();
    viewer.Shown();  // no refresh is pending the second time
    EXPECT_EQ(view.refreshes, 1);
    EXPECT_FALSE(viewer.RefreshPending());

    // Each page's image is the one LogEntryImage gives its entries: 0 for a failed task, 3 for
    // either warning kind, 8 for a bug.
    const struct {
        LogPage page;
        std::vector<std::string> texts;
        int image;
    } pages[] = {
        {LogPage::ProblematicTasks, {"Write topics", "Write contents"}, 0},
        {LogPage::Warnings, {"Topic TShape.Draw has no description", "Unit Shapes: 2 undocumented members"}, 3},
        {LogPage::Suspicious, {"Contents entry written twice"}, 3},
        {LogPage::Bugs, {"Link target missing  (TopicWriter)"}, 8},
    };
    for (const auto& c : pages) {
        EXPECT_EQ(PageTexts(viewer.PageEntries(c.page)), c.texts) << CaptionsOf(c.page).page;
        EXPECT_EQ(viewer.PageImage(c.page), c.image) << CaptionsOf(c.page).page;
    }
    const TqsLogEntry& bug = *viewer.PageEntries(LogPage::Bugs).GetEntry(0);
    EXPECT_EQ(ParentTaskText(bug), "Write topics");
    // The root has no parent task, so the text is empty.
    EXPECT_EQ(ParentTaskText(logger.Root()), "");
}

TEST(LogViewerPages, ALogWithoutProblemsOrWithoutAStandardLoggerShowsImage4OnEveryPage) {
    TqsStandardLogger quiet;
    quiet.BeginTask("Parse units");
    quiet.LogHint("Parsed 12 units");
    quiet.TaskSucceeded();
    quiet.EndTask();
    TqsLogger null;
    // Covers two ways to have nothing to show: a standard logger with only a succeeded task and a
    // hint, and a logger that keeps no entries. For the latter the viewer has no shown logger at
    // all.
    for (TqsLogger* logger : {static_cast<TqsLogger*>(&quiet), &null}) {
        LogViewer viewer(*logger);
        viewer.Refresh();
        for (int page = 0; page < kLogPageCount; ++page)
            EXPECT_EQ(viewer.PageImage(static_cast<LogPage>(page)), kLogImageHint) << CaptionsOf(LogPage(page)).page;
    }
    EXPECT_EQ(LogViewer(null).ShownLogger(), nullptr);
}

TEST(LogViewerHierarchy, ADoubleClickedBugIsSelectedWithItsTaskChainRootFirst) {
    TqsStandardLogger logger;
    FillSampleLog(logger);
    LogViewer viewer(logger);
    RecordingLogView view;
    viewer.SetView(&view);
    viewer.Shown();
    const TqsLogEntry* bug = viewer.PageEntries(LogPage::Bugs).GetEntry(0);
    viewer.GoToEntry(bug);
    EXPECT_EQ(view.selected, bug);
    EXPECT_EQ(view.hierarchyChanges, 1);
    // The rows end at the task that holds the bug. The bug itself is no row, it is only selected
    // in the view.
    EXPECT_EQ(HierarchyRowTexts(viewer),
              (std::vector<std::string>{TqsStandardLogger::kRootText, "Build \"SampleLib\"", "Write topics"}));

    // A task shows itself last; a refresh empties the hierarchy.
    const TqsLogEntry* task = viewer.PageEntries(LogPage::ProblematicTasks).GetEntry(1);
    viewer.ShowHierarchy(task);
    EXPECT_EQ(HierarchyRowTexts(viewer).back(), "Write contents");
    viewer.Refresh();
    EXPECT_EQ(viewer.HierarchyCount(), 0);

    viewer.GoToEntry(nullptr);  // a row without an entry changes nothing
    // One more than before ShowHierarchy: showing the task, refreshing and the null row together
    // report a single change.
    EXPECT_EQ(view.hierarchyChanges, 2);
}

TEST(LogViewerClear, LeavesOnlyTheRootAndEmptyPages) {
    TqsStandardLogger logger;
    FillSampleLog(logger);
    LogViewer viewer(logger);
    RecordingLogView view;
    viewer.SetView(&view);
    viewer.Shown();
    // Fills the hierarchy first, so that the check below proves that clearing emptied it.
    viewer.ShowHierarchy(viewer.PageEntries(LogPage::Bugs).GetEntry(0));
    viewer.ClearLog();
    // One refresh came from Shown, the other from ClearLog.
    EXPECT_EQ(view.refreshes, 2);
    // Clearing empties the logger itself and not just the viewer's pages.
    EXPECT_TRUE(logger.Root().SubEntries().empty());
    EXPECT_EQ(viewer.HierarchyCount(), 0);
    for (int page = 0; page < kLogPageCount; ++page) {
        EXPECT_EQ(viewer.PageEntries(static_cast<LogPage>(page)).Count(), 0);
        EXPECT_EQ(viewer.PageImage(static_cast<LogPage>(page)), kLogImageHint);
    }
}

TEST(LogViewerCopy, PutsTheLogDocumentOnTheClipboardOnlyForAStandardLogger) {
    ScriptedUserInterfaceHost host;
    // Makes the scripted host the current one for this test, so the copied text lands in its
    // clipboard, where it can be read back.
    const ScopedUIHost scope(host);
    TqsLogger null;
    LogViewer(null).CopyToClipboard();
    EXPECT_EQ(host.Clipboard(), "");

    TqsStandardLogger logger;
    FillSampleLog(logger);
    LogViewer(logger).CopyToClipboard();
    EXPECT_EQ(host.Clipboard(), WriteLogAsDocument(logger));
    EXPECT_NE(host.Clipboard().find("Link target missing"), std::string::npos);
    // Copying must not leave the host marked as busy.
    EXPECT_FALSE(host.Busy());
}

TEST_F(LogViewerTest, ClosingReturnsTheGlobalLoggerTheChoiceNames) {
    // The level follows from the choice, not from the logger the viewer was given: HighLevel
    // answers 2 although that logger stood at 1. Off answers the null logger, whose level is 0.
    const struct {
        LoggingChoice choice;
        TqsLogger* logger;
        LogLevel level;
    } cases[] = {{LoggingChoice::Off, &NullLogger(), 0},
                 {LoggingChoice::HighLevel, &StandardLogger(), 2},
                 {LoggingChoice::Detailed, &StandardLogger(), 3}};
    for (const auto& c : cases) {
        TqsStandardLogger given;  // never the one returned
        given.SetLevel(1);
        LogViewer viewer(given);
        viewer.SetChoice(c.choice);
        TqsLogger& result = viewer.Close();
        EXPECT_EQ(&result, c.logger) << LoggingChoiceText(c.choice);
        EXPECT_EQ(result.GetLevel(), c.level) << LoggingChoiceText(c.choice);
    }
}

// Picks a level as the user would, then closes.
struct ChoosingRunner : LogViewerRunner {
    explicit ChoosingRunner(LoggingChoice c) : choice(c) {}
    // Returning from here stands for the user closing the window. The choice set last decides
    // which logger the caller gets.
    void RunModal(LogViewer& viewer) override {
        // Read before SetChoice, so it records what the viewer opened with.
        shownChoice = viewer.Choice();
        viewer.Shown();
        viewer.SetChoice(choice);
    }
    LoggingChoice choice;
    // Starts with a value that the test does not expect from its first opening, so a runner that
    // was never called is noticed.
    LoggingChoice shownChoice = LoggingChoice::HighLevel;
};

TEST_F(LogViewerTest, OpenedWhileLoggingIsOffDetailedLoggingMakesTheStandardLoggerGlobal) {
    // Shared with the installed runner, so the test can read what it saw and change its choice
    // between the two openings.
    auto runner = std::make_shared<ChoosingRunner>(LoggingChoice::Detailed);
    InstallLogViewerRunner(runner);
    OpenLogManager();
    EXPECT_EQ(runner->shownChoice, LoggingChoice::Off);
    EXPECT_EQ(&Logger(), &StandardLogger());
    EXPECT_EQ(Logger().GetLevel(), kLogLevelDetailed);

    // The second opening starts from what the first one left behind, the global standard logger at
    // the detailed level, and switches logging off again.
    runner->choice = LoggingChoice::Off;
    OpenLogManager();
    EXPECT_EQ(runner->shownChoice, LoggingChoice::Detailed);
    EXPECT_FALSE(IsLogging());
}

TEST_F(LogViewerTest, TheHeadlessRunnerKeepsTheLevelItWasOpenedWith) {
    // With no runner installed by the test, a null logger comes back as itself, since its choice
    // is Off and nobody changes it.
    EXPECT_EQ(&ShowLogManager(NullLogger()), &NullLogger());
    TqsStandardLogger given;
    given.SetLevel(1);
    // Level 1 opens as HighLevel, and closing answers the global standard logger at that choice's
    // level. Neither the given logger nor its exact level comes back.
    TqsLogger& result = ShowLogManager(given);
    EXPECT_EQ(&result, &StandardLogger());
    EXPECT_EQ(result.GetLevel(), kLogLevelHigh);
}

}  // namespace
