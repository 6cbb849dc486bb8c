/*
 * Checks the loggers from the plain one upward. A bare TqsLogger records nothing, while the
 * standard logger builds a tree under a root task: BeginTask goes one level down, and EndTask
 * settles the status of the task it leaves and returns to the parent. TqsLinearizedEntries
 * flattens such a tree into lists by kind, by failure or along the parent chain. The global logger
 * is shared by the process, so tests that replace it do so through scopes that put the former one
 * back. WarningCount stacks on it in the same way, counting messages while it passes them on.
 */
#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/standard_logger.h"
#include "foundation/logging/warning_count.h"

using namespace vessaro;

namespace {

using Status = TaskStatus;
using Kind = LogEntryKind;

// A wrong index or an entry that is no task throws (at and the reference cast both do), so a
// misshapen tree fails the test instead of being read wrongly.
const TqsLogEntry_Task& TaskAt(const TqsLogEntry_Task& parent, std::size_t index) {
    return dynamic_cast<const TqsLogEntry_Task&>(*parent.SubEntries().at(index));
}

class FakeStatusBar : public IqsStatusBarAdapter {
public:
    void SetValue(int v) override { value = v; }
    std::string GetText() override { return text; }
    void SetText(const std::string& t) override { text = t; }
    int GetValue() override { return value; }
    int value = 0;
    std::string text;
};

TEST(NullLogger, RecordsNothingAndHasNoLevel) {
    TqsLogger logger;
    // Setting a level has no effect on this logger: it stays at 0.
    logger.SetLevel(4);
    EXPECT_EQ(logger.GetLevel(), 0);
    EXPECT_EQ(logger.EndTask(), nullptr);
    EXPECT_EQ(logger.Reserved6(), 0);
}

TEST(NullLogger, StatusGoesThroughTheAdapterWhenOneIsSet) {
    TqsLogger logger;
    // Without an adapter the status has no place to go: what is set is dropped, and the getters
    // answer an empty text and 0.
    logger.SetStatusText("ignored");
    logger.SetStatusValue(5);
    EXPECT_EQ(logger.GetStatusText(), "");
    EXPECT_EQ(logger.GetStatusValue(), 0);

    FakeStatusBar bar;
    logger.SetStatusBarAdapter(&bar);
    logger.SetStatusText("Parsing");
    logger.SetStatusValue(42);
    EXPECT_EQ(bar.text, "Parsing");
    EXPECT_EQ(logger.GetStatusText(), "Parsing");
    EXPECT_EQ(logger.GetStatusValue(), 42);
}

TEST(GlobalLogger, IsTheNullLoggerUntilAnotherIsInstalled) {
    EXPECT_EQ(&Logger(), &NullLogger());
    EXPECT_FALSE(IsLogging());
    TqsStandardLogger standard;
    {
        LoggerScope scope(standard);
        EXPECT_EQ(&Logger(), &standard);
        EXPECT_TRUE(IsLogging());
        SetLogger(nullptr);
        EXPECT_EQ(&Logger(), &NullLogger());
        // Installed again so that the end of the scope has something to undo. Otherwise the last
        // check would hold even if the scope restored nothing.
        SetLogger(&standard);
    }
    EXPECT_EQ(&Logger(), &NullLogger());
}

TEST(StandardLogger, FreshLoggerHasAnOpenRoot) {
    TqsStandardLogger logger;
    EXPECT_EQ(logger.Root().Text(), "...universe...");
    EXPECT_EQ(logger.Root().Status(), Status::Open);
    EXPECT_EQ(logger.Root().Parent(), nullptr);
    EXPECT_EQ(&logger.CurrentTask(), &logger.Root());
    EXPECT_EQ(logger.Depth(), 0);
    EXPECT_EQ(logger.Generation(), 0);
}

TEST(StandardLogger, BeginTaskOpensANestedTask) {
    TqsStandardLogger logger;
    logger.LogHint("before");
    // Of the three numbers only the 3 is checked, as the task's level. The task has index 1 below
    // because the hint before it took 0.
    logger.BeginTaskEx("Compile", 7, 3, 9);
    const TqsLogEntry_Task& task = TaskAt(logger.Root(), 1);
    EXPECT_EQ(task.Text(), "Compile");
    EXPECT_EQ(task.Level(), 3);
    EXPECT_EQ(task.Kind(), Kind::Task);
    EXPECT_EQ(task.Status(), Status::Open);
    EXPECT_EQ(task.Parent(), &logger.Root());
    EXPECT_EQ(&logger.CurrentTask(), &task);
    EXPECT_EQ(logger.Depth(), 1);

    logger.LogUserWarning("inside");
    ASSERT_EQ(task.SubEntries().size(), 1u);
    EXPECT_EQ(task.SubEntries()[0]->Parent(), &task);
}

TEST(StandardLogger, UnfinishedSubtaskFailsItsParentUpToTheRoot) {
    TqsStandardLogger logger;
    logger.BeginTask("A");
    logger.BeginTask("B");
    const TqsLogEntry_Task& a = TaskAt(logger.Root(), 0);
    const TqsLogEntry_Task& b = TaskAt(a, 0);

    // EndTask answers the task that is current afterwards, the parent. B was still Open, so it
    // becomes Failed and marks A as SubFailed at once. The root stays Open until A ends too.
    EXPECT_EQ(logger.EndTask(), &a);
    EXPECT_EQ(b.Status(), Status::Failed);
    EXPECT_EQ(a.Status(), Status::SubFailed);
    EXPECT_EQ(logger.Root().Status(), Status::Open);

    EXPECT_EQ(logger.EndTask(), &logger.Root());
    // A task that is already SubFailed keeps that status when it ends. Only an Open one turns into
    // Failed.
    EXPECT_EQ(a.Status(), Status::SubFailed);
    EXPECT_EQ(logger.Root().Status(), Status::SubFailed);
    EXPECT_EQ(logger.Depth(), 0);
}

TEST(StandardLogger, SucceededParentStopsThePropagation) {
    TqsStandardLogger logger;
    logger.BeginTask("A");
    logger.BeginTask("B");
    logger.EndTask();
    // Declaring success after a subtask failed replaces A's SubFailed with Ok, so ending A passes
    // nothing on to the root.
    logger.TaskSucceeded();
    logger.EndTask();
    const TqsLogEntry_Task& a = TaskAt(logger.Root(), 0);
    EXPECT_EQ(TaskAt(a, 0).Status(), Status::Failed);
    EXPECT_EQ(a.Status(), Status::Ok);
    EXPECT_EQ(logger.Root().Status(), Status::Open);
}

TEST(StandardLogger, UnfinishedParentOfASucceededTaskFails) {
    TqsStandardLogger logger;
    logger.BeginTask("A");
    logger.BeginTask("B");
    logger.TaskSucceeded();
    logger.EndTask();
    // The success of B does not carry over to A. A is still Open here, so it fails and the root
    // becomes SubFailed.
    logger.EndTask();
    const TqsLogEntry_Task& a = TaskAt(logger.Root(), 0);
    EXPECT_EQ(TaskAt(a, 0).Status(), Status::Ok);
    EXPECT_EQ(a.Status(), Status::Failed);
    EXPECT_EQ(logger.Root().Status(), Status::SubFailed);
}

TEST(StandardLogger, EndTaskWithoutBeginEndsTheRoot) {
    TqsStandardLogger logger;
    // With no task begun, the root itself is ended. It stays the current task, and the depth does
    // not drop below 0.
    EXPECT_EQ(logger.EndTask(), &logger.Root());
    EXPECT_EQ(logger.Root().Status(), Status::Failed);
    EXPECT_EQ(logger.Depth(), 0);
}

TEST(StandardLogger, DetailAndDebugDependOnTheLevel) {
    struct Case {
        LogLevel level;
        bool detail;
        bool debug;
    };
    // Details are recorded from level 3 and debug messages from level 4. Both become hints that
    // carry 3 or 4 as their own level.
    for (const Case& c : {Case{0, false, false}, Case{2, false, false}, Case{3, true, false}, Case{4, true, true}}) {
        TqsStandardLogger logger;
        logger.SetLevel(c.level);
        EXPECT_EQ(logger.GetLevel(), c.level);
        logger.LogDetail("detail");
        logger.LogDebug("debug");
        std::vector<std::pair<std::string, LogLevel>> recorded;
        for (const auto& entry : logger.Root().SubEntries()) {
            EXPECT_EQ(entry->Kind(), Kind::Hint);
            recorded.emplace_back(entry->Text(), entry->Level());
        }
        std::vector<std::pair<std::string, LogLevel>> expected;
        if (c.detail) expected.emplace_back("detail", 3);
        if (c.debug) expected.emplace_back("debug", 4);
        EXPECT_EQ(recorded, expected) << "level " << int(c.level);
    }
}

TEST(StandardLogger, HintsWarningsAndBugsAreRecordedWithTheirKinds) {
    TqsStandardLogger logger;
    logger.LogHint("h");
    logger.LogUserWarning("u");
    logger.LogDevWarning("d");
    logger.LogBug("x", "");
    // A place that is not empty is appended in parentheses after two spaces. With an empty one the
    // text stays as it is.
    logger.LogBug("x", "C.M");
    const std::vector<std::pair<Kind, std::string>> expected = {
        {Kind::Hint, "h"}, {Kind::UserWarning, "u"}, {Kind::DevWarning, "d"}, {Kind::Bug, "x"}, {Kind::Bug, "x  (C.M)"}};
    std::vector<std::pair<Kind, std::string>> recorded;
    for (const auto& entry : logger.Root().SubEntries()) {
        EXPECT_EQ(entry->Level(), 0);
        recorded.emplace_back(entry->Kind(), entry->Text());
    }
    EXPECT_EQ(recorded, expected);
}

TEST(StandardLogger, AddEntryIgnoresKindsOutsideHintToBug) {
    TqsStandardLogger logger;
    // Adding an entry of the Task kind opens no task and records nothing. Tasks come only from
    // BeginTask and BeginTaskEx.
    logger.AddEntry("task", Kind::Task, 0);
    logger.AddEntry("five", static_cast<Kind>(5), 0);
    logger.Reserved11("reason");
    EXPECT_TRUE(logger.Root().SubEntries().empty());
    EXPECT_EQ(logger.Depth(), 0);
}

TEST(StandardLogger, ClearAfterDeepNestingStartsOver) {
    TqsStandardLogger logger;
    for (int i = 0; i < 6; ++i) logger.BeginTask("T" + std::to_string(i));
    logger.LogHint("deep");
    logger.Clear();
    EXPECT_EQ(logger.Depth(), 0);
    EXPECT_EQ(&logger.CurrentTask(), &logger.Root());
    EXPECT_TRUE(logger.Root().SubEntries().empty());
    EXPECT_EQ(logger.Root().Status(), Status::Open);
    EXPECT_EQ(logger.Root().Text(), "...universe...");
    // Clear raises the generation by one. Lists of collected entries note this number together
    // with their source logger.
    EXPECT_EQ(logger.Generation(), 1);

    // The six nested tasks left six slots, and Clear keeps them. The two tasks begun next reuse
    // slots, so the count stays at 6.
    EXPECT_EQ(logger.StackSlotCount(), 6);
    logger.BeginTask("again");
    logger.BeginTask("inner");
    EXPECT_EQ(logger.StackSlotCount(), 6);
    EXPECT_EQ(logger.CurrentTask().Text(), "inner");
    EXPECT_EQ(logger.EndTask()->Text(), "again");
}

// root: U1, A[U2, B[D1, U3], h], C[]   with B and C left unfinished
class Linearized : public ::testing::Test {
protected:
    void SetUp() override {
        logger.LogUserWarning("U1");
        logger.BeginTask("A");
        logger.LogUserWarning("U2");
        logger.BeginTask("B");
        logger.LogDevWarning("D1");
        logger.LogUserWarning("U3");
        logger.EndTask();
        logger.LogHint("h");
        // Makes A Ok in spite of the failed B, so that the root becomes SubFailed only through C.
        logger.TaskSucceeded();
        logger.EndTask();
        logger.BeginTask("C");
        logger.EndTask();
    }
    static std::vector<std::string> Texts(const TqsLinearizedEntries& list) {
        std::vector<std::string> texts;
        for (int i = 0; i < list.Count(); ++i) texts.push_back(list.GetEntry(i)->Text());
        return texts;
    }
    TqsStandardLogger logger;
    TqsLinearizedEntries list;
};

TEST_F(Linearized, CollectKindWalksDepthFirstInEntryOrder) {
    list.CollectKind(logger, Kind::UserWarning);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"U1", "U2", "U3"}));
    EXPECT_EQ(list.GetEntryReversed(0)->Text(), "U3");
    EXPECT_EQ(list.SourceLogger(), &logger);

    // Collecting again replaces the former result: the count goes from 3 to 1, and index 1 is out
    // of range from then on.
    list.CollectKind(logger, Kind::DevWarning);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"D1"}));
    EXPECT_THROW(list.GetEntry(1), EListError);
}

TEST_F(Linearized, CollectFailedTasksIncludesAFailedRoot) {
    list.CollectFailedTasks(logger);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"B", "C"}));
    logger.EndTask();  // ends the SubFailed root: it does not become Failed
    list.CollectFailedTasks(logger);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"B", "C"}));

    TqsStandardLogger fresh;
    // An Open root that is ended becomes Failed and is listed, unlike the SubFailed root above.
    fresh.EndTask();
    list.CollectFailedTasks(fresh);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"...universe..."}));
}

TEST_F(Linearized, CollectParentChainStartsAtTheEntrysTask) {
    // Index 1 in the root is A, after U1, and index 1 in A is B, after U2.
    const TqsLogEntry_Task& b = TaskAt(TaskAt(logger.Root(), 1), 1);
    list.CollectParentChain(logger, b.SubEntries()[0].get());
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"B", "A", "...universe..."}));
    // A task starts its own chain, so B gives the same list as the entry D1 inside it.
    list.CollectParentChain(logger, &b);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"B", "A", "...universe..."}));
    list.CollectParentChain(logger, logger.Root().SubEntries()[0].get());
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"...universe..."}));
}

TEST_F(Linearized, RememberTheGenerationAndResetForgetsIt) {
    logger.Clear();
    logger.LogUserWarning("new");
    // The collection takes over the logger's current generation, 1 after the Clear above. Reset
    // sets it back to 0 and forgets the logger.
    list.CollectKind(logger, Kind::UserWarning);
    EXPECT_EQ(list.Generation(), 1);
    list.Reset();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.SourceLogger(), nullptr);
    EXPECT_EQ(list.Generation(), 0);
}

TEST_F(Linearized, GetEntryBeyondCountIsAListError) {
    list.CollectKind(logger, Kind::UserWarning);
    list.CollectKind(logger, Kind::DevWarning);  // stale entries remain behind Count
    try {
        // Index 1 was valid after the first collection with its three entries, but the count is
        // now 1. The bound is the count, not what is still stored.
        list.GetEntry(1);
        ADD_FAILURE() << "no error";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "LogEntry index out of bounds in TqsLinearizedEntries.GetEntry");
    }
    // A negative index is reported as a failed assertion, not as a list error like one that is too
    // high.
    EXPECT_THROW(list.GetEntry(-1), EAssertionFailed);
}

}  // namespace

namespace {

// Records what reaches it as "<kind> <text>;" and the tasks as "[name" and "]".
class TranscriptLogger : public TqsBaseLogger {
public:
    // Hints, warnings and bugs all arrive here, so the number in the transcript tells which kind a
    // call was turned into.
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        transcript += std::to_string(static_cast<int>(kind)) + " " + text + ";";
    }
    void BeginTaskEx(const std::string& name, int, LogLevel, int) override { transcript += "[" + name; }
    void TaskSucceeded() override { transcript += " ok"; }
    TqsLogEntry_Task* EndTask() override {
        transcript += "]";
        return nullptr;
    }
    std::string transcript;
};

TEST(WarningCount, CountsUserWarningsAndBugsAndPassesEverythingOn) {
    TranscriptLogger below;
    // The counter reports the level of the logger below it. At a lower level LogDetail would not
    // get through, and its entry would be absent from the transcript.
    below.SetLevel(kLogLevelDetailed);
    const LoggerScope outer(below);
    {
        // Makes itself the global logger while it lives, and its destructor puts the former one
        // back, as the check after the block shows.
        const WarningCount count;
        EXPECT_EQ(Logger().GetLevel(), kLogLevelDetailed);
        Logger().BeginTask("Parsing");
        Logger().LogHint("hint");
        Logger().LogDetail("detail");
        Logger().LogDevWarning("dev");
        // Hints, details and developer warnings are passed on but not counted.
        EXPECT_EQ(count.Count(), 0);
        Logger().LogUserWarning("user");
        Logger().LogBug("bug", "here");
        Logger().Log("direct", LogEntryKind::UserWarning);
        Logger().TaskSucceeded();
        Logger().EndTask();
        // One user warning, one bug and one entry logged directly as a user warning make 3.
        EXPECT_EQ(count.Count(), 3);
    }
    EXPECT_EQ(&Logger(), &below);
    // The detail arrives with kind 1, as a hint, and the bug with its place already joined to the
    // text.
    EXPECT_EQ(below.transcript, "[Parsing1 hint;1 detail;3 dev;2 user;4 bug  (here);2 direct; ok]");
}

TEST(WarningCount, CountsAlsoOverTheNullLogger) {
    // No logger is installed before it, so it sits on the null logger. The count does not depend
    // on the message being recorded below.
    const WarningCount count;
    Logger().LogUserWarning("lost but counted");
    EXPECT_EQ(count.Count(), 1);
}

}  // namespace
