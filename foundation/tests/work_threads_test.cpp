/*
 * Checks how the number of work threads is chosen, and that work spread over threads looks from
 * outside like a plain loop. Pieces may run at the same time on work threads, but their finishes
 * run in index order on the calling thread, and an exception from either side comes out of the
 * call. The tests with log lines, file notes and warning counts run the same ten pieces with
 * different thread counts and compare the results with a run on one thread. The last tests take
 * the deferred logger alone: it keeps calls and replays them into another logger.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/base/work_threads.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/parallel_pieces.h"
#include "foundation/logging/deferred_logger.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/warning_count.h"

using namespace vessaro;

namespace {

TEST(WorkThreadCount, ReadsAWholeNumberOfAtLeastOne) {
    // The whole text has to be the number: a leading blank or a trailing letter gives 0, as do
    // zero, negatives, empty text and null. Here 0 means that the text names no count.
    const struct {
        const char* text;
        int count;
    } cases[] = {{"4", 4}, {"1", 1}, {"12", 12}, {"0", 0}, {"-2", 0}, {"x", 0}, {"3x", 0}, {" 3", 0}, {"", 0},
                 {nullptr, 0}};
    // Streaming a null char pointer is undefined, so the message needs a text in its place.
    for (const auto& c : cases)
        EXPECT_EQ(WorkThreadCountFromText(c.text), c.count) << (c.text ? c.text : "(null)");
}

// The setting and the environment variable belong to the whole process, so the test takes both
// back before it ends, or later tests would run with its counts.
TEST(WorkThreadCount, TheSettingGoesBeforeTheEnvironmentAndTheMachine) {
    ::setenv("VESSARO_THREADS", "3", 1);
    EXPECT_EQ(WorkThreadCount(), 3);
    SetWorkThreadCount(2);
    EXPECT_EQ(WorkThreadCount(), 2);
    // Zero withdraws the setting rather than asking for no threads, so the 3 from the environment
    // counts again.
    SetWorkThreadCount(0);
    EXPECT_EQ(WorkThreadCount(), 3);
    ::setenv("VESSARO_THREADS", "none", 1);
    // A text that is no number is passed over and the machine decides; its count depends on the
    // load at the time, so only the bounds are checked.
    EXPECT_GE(WorkThreadCount(), 1);
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of one.
    EXPECT_LE(WorkThreadCount(), static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    ::unsetenv("VESSARO_THREADS");
}

TEST(WorkThreadCount, TheMachinesCountIsTheFreeCoresTheProcessMayUse) {
    // The expected counts follow the smaller of the usable cores and the online cores less the
    // busy ones, and never go below 1. With 4 usable of 8 online, 2 busy leave 6 free, so all 4
    // count; 5 busy leave 3. A negative busy number counts as none.
    const struct {
        int usable, online, busy, count;
    } cases[] = {{8, 8, 0, 8}, {8, 8, 6, 2}, {8, 8, 8, 1}, {8, 8, 30, 1}, {4, 8, 2, 4},
                 {4, 8, 5, 3}, {1, 8, 0, 1},  {0, 8, 0, 1},  {8, 8, -3, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(WorkThreadCountForMachine(c.usable, c.online, c.busy), c.count)
            << c.usable << " of " << c.online << ", " << c.busy << " busy";
}

TEST(WorkThreadCount, BusyCoresAreTheLowerOfTheLoadAndTheOtherRunnableThreads) {
    // The load is cut to a whole number, and one runnable thread is taken off as the asking one:
    // "34.68 ... 4/360" gives the lower of 34 and 3, "6.90 ... 9/812" the lower of 6 and 8. Text
    // that can't be read, a negative load or no runnable threads give 0.
    const struct {
        const char* text;
        int busy;
    } cases[] = {{"0.52 0.58 0.59 1/812 12345\n", 0}, {"6.90 5.00 4.00 9/812 1", 6},
                 {"34.68 28.92 15.52 4/360 24249", 3}, {"2.10 1.00 1.00 30/360 1", 2},
                 {"7.99 1 1 1/10 1", 0},             {"x", 0},
                 {"", 0},                            {"1.5 1 1 0/10 1", 0},
                 {"-4 1 1 5/10 1", 0},               {nullptr, 0}};
    for (const auto& c : cases) EXPECT_EQ(BusyCoresFromLoadText(c.text), c.busy) << (c.text ? c.text : "(null)");
}

// work(i) and finish(i) as the calling thread sees them.
struct Trace {
    // Guards events while pieces add to it from several threads; the tests read events without it
    // once the run has returned.
    std::mutex mutex;
    std::vector<std::string> events;
    std::atomic<int> onWorkThreads{0};
    void Add(std::string event) {
        const std::lock_guard<std::mutex> lock(mutex);
        events.push_back(std::move(event));
    }
};

TEST(RunInOrder, OneThreadIsThePlainLoopOnTheCallingThread) {
    Trace trace;
    RunInOrder(
        3, 1, [&](int i) { trace.Add("w" + std::to_string(i) + (IsWorkThread() ? "!" : "")); },
        [&](int i) { trace.Add("f" + std::to_string(i)); });
    // A "!" would mark a piece run on a work thread. Its absence, and each finish coming before
    // the next piece, show the plain loop.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"w0", "f0", "w1", "f1", "w2", "f2"}));
}

TEST(RunInOrder, OnWorkThreadsOneThreadWorksOnAThreadOfItsOwn) {
    const std::thread::id caller = std::this_thread::get_id();
    Trace trace;
    RunInOrder(
        3, 1,
        [&](int i) {
            // Counts a piece only if it is flagged as work and is also off the calling thread; the
            // flag alone would not show that a second thread was used.
            if (IsWorkThread() && std::this_thread::get_id() != caller) ++trace.onWorkThreads;
            trace.Add("w" + std::to_string(i));
        },
        [&](int i) { trace.Add(std::string("f") + std::to_string(i) + (IsWorkThread() ? "!" : "")); }, {}, true);
    EXPECT_EQ(trace.onWorkThreads.load(), 3);
    // Pieces and finishes run on different threads here, so how they interleave is not fixed. Only
    // the order of the finishes is compared, and a finish on a work thread would show as "f0!".
    std::vector<std::string> finished;
    for (const std::string& event : trace.events)
        if (event[0] == 'f') finished.push_back(event);
    EXPECT_EQ(finished, (std::vector<std::string>{"f0", "f1", "f2"}));
}

TEST(RunInOrder, FinishesEveryPieceInOrderOnTheCallingThread) {
    const std::thread::id caller = std::this_thread::get_id();
    Trace trace;
    std::vector<int> finished;
    bool finishedElsewhere = false;
    RunInOrder(
        300, 4,
        [&](int i) {
            if (IsWorkThread()) ++trace.onWorkThreads;
            // Giving up the processor on some pieces makes it likelier that later ones end first,
            // which the finishing order must hide.
            if (i % 7 == 0) std::this_thread::yield();
        },
        [&](int i) {
            finishedElsewhere = finishedElsewhere || std::this_thread::get_id() != caller;
            finished.push_back(i);
        });
    ASSERT_EQ(finished.size(), 300u);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(finished[i], i);
    EXPECT_FALSE(finishedElsewhere);
    EXPECT_EQ(trace.onWorkThreads.load(), 300);
    // The mark belongs to the work threads and must not stay on the caller.
    EXPECT_FALSE(IsWorkThread());
}

TEST(RunInOrder, AFailingPieceIsThrownInPlaceOfItsFinishAndNothingAfterIt) {
    for (const int threads : {1, 4}) {
        std::vector<int> finished;
        std::atomic<int> started{0};
        try {
            RunInOrder(
                100, threads,
                [&](int i) {
                    ++started;
                    if (i == 17) throw std::runtime_error("piece 17");
                },
                [&](int i) { finished.push_back(i); });
            ADD_FAILURE() << "no exception with " << threads << " threads";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "piece 17");
        }
        // Pieces 0 to 16 are finished and 17 throws in place of its finish. Stopping here on a
        // wrong size also keeps back() off an empty vector.
        ASSERT_EQ(finished.size(), 17u) << threads;
        EXPECT_EQ(finished.back(), 16);
        // The threads have ended: nothing starts once the call is over.
        const int atReturn = started.load();
        // Gives a thread that was still running time to start another piece, which the second
        // reading would show.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(started.load(), atReturn);
        // Pieces after 17 may have started on other threads before the failure was known, so the
        // exact count is left open; it only has to stay short of all 100.
        EXPECT_LT(atReturn, 100);
    }
}

TEST(RunInOrder, AFailingFinishStopsThePieces) {
    std::vector<int> finished;
    EXPECT_THROW(RunInOrder(
                     1000, 3, [](int) {},
                     [&](int i) {
                         if (i == 5) throw std::logic_error("finish 5");
                         finished.push_back(i);
                     }),
                 std::logic_error);
    // Finish 5 throws before it adds its number, and no later finish may follow.
    EXPECT_EQ(finished, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Hints and warnings as one line each; tasks as brackets.
class LineLogger final : public TqsBaseLogger {
public:
    void BeginTaskEx(const std::string& name, int, LogLevel, int) override { lines.push_back("[" + name); }
    void TaskSucceeded() override { lines.push_back("ok"); }
    TqsLogEntry_Task* EndTask() override {
        lines.push_back("]");
        // No tree of entries is kept, so there is no task to hand back.
        return nullptr;
    }
    void Log(const std::string& text, LogEntryKind kind) override {
        // Whatever is not a user warning is written as a hint, so other kinds can't be told apart
        // in these lines.
        lines.push_back((kind == LogEntryKind::UserWarning ? "warning " : "hint ") + text);
    }
    std::vector<std::string> lines;
};

class PathLog final : public BuildFileLog {
public:
    void Note(BuildFileUse, std::string_view path) override { paths.emplace_back(path); }
    std::vector<std::string> paths;
};

// The lines and notes of a run of RunPiecesInOrder over ten pieces.
struct PiecesRun {
    // Copied out of the logger and the path log, which end with the function that fills this.
    std::vector<std::string> lines;
    std::vector<std::string> paths;
    int warnings = 0;
};

// Runs the same ten pieces in each mode, so that two results can be compared whole. The keep
// function is passed on only when small is false.
PiecesRun RunTenPieces(int threads, const std::function<bool(int)>& keep = {}, bool small = false) {
    LineLogger logger;
    // Declared after its logger, so it is destroyed first and the logger outlives the scope that
    // refers to it; the path log below follows the same order.
    const LoggerScope logging(logger);
    PathLog files;
    const BuildFileLogScope noting(files);
    PiecesRun run;
    {
        WarningCount warnings;
        const auto work = [](int i) {
            Logger().BeginTask("piece " + std::to_string(i));
            NoteBuildFile(BuildFileUse::Read, "/in/" + std::to_string(i));
            if (i % 3 == 0) Logger().LogUserWarning("odd piece " + std::to_string(i));
            Logger().TaskSucceeded();
            Logger().EndTask();
        };
        const auto finish = [](int i) { Logger().LogHint("finished " + std::to_string(i)); };
        if (small)
            RunSmallPiecesInOrder(10, work, finish, threads);
        else
            RunPiecesInOrder(10, work, finish, threads, keep);
        run.warnings = warnings.Count();
    }
    run.lines = logger.lines;
    run.paths = files.paths;
    return run;
}

TEST(RunPiecesInOrder, LogsAndNotesComeAsOneThreadLeavesThem) {
    const PiecesRun one = RunTenPieces(1);
    // Each of the ten pieces leaves four lines: task start, success, task end and finish. Pieces
    // 0, 3, 6 and 9 add a warning each, so 40 + 4 = 44.
    ASSERT_EQ(one.lines.size(), 44u);
    EXPECT_EQ(one.lines[0], "[piece 0");
    EXPECT_EQ(one.lines[1], "warning odd piece 0");
    EXPECT_EQ(one.lines[4], "hint finished 0");
    EXPECT_EQ(one.warnings, 4);
    const PiecesRun many = RunTenPieces(4);
    EXPECT_EQ(many.lines, one.lines);
    EXPECT_EQ(many.paths, one.paths);
    EXPECT_EQ(many.warnings, one.warnings);
}

TEST(RunPiecesInOrder, APieceNotKeptIsMadeAgainOnTheCallingThread) {
    std::vector<int> asked;
    const PiecesRun many = RunTenPieces(4, [&](int i) {
        // A plain vector is enough because keep is expected on the calling thread, once for each
        // piece and in order, as the comparison below checks.
        asked.push_back(i);
        return i != 3;
    });
    // Piece 3 is worked twice, yet its lines may appear only once: those of the rejected run must
    // be dropped.
    EXPECT_EQ(many.lines, RunTenPieces(1).lines);
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(RunSmallPiecesInOrder, LogsAndNotesComeAsOneThreadLeavesThem) {
    // Ten pieces on two threads go in runs of two, on four one by one.
    const PiecesRun one = RunTenPieces(1);
    for (const int threads : {1, 2, 4}) {
        const PiecesRun many = RunTenPieces(threads, {}, true);
        EXPECT_EQ(many.lines, one.lines) << threads;
        EXPECT_EQ(many.paths, one.paths) << threads;
        EXPECT_EQ(many.warnings, one.warnings) << threads;
    }
}

TEST(RunPiecesInOrder, AFailingPieceIsThrownAfterItsLogLines) {
    LineLogger logger;
    const LoggerScope logging(logger);
    EXPECT_THROW(RunPiecesInOrder(
                     6,
                     [](int i) {
                         Logger().LogHint("piece " + std::to_string(i));
                         if (i == 2) throw std::runtime_error("broken");
                     },
                     [](int) {}, 3),
                 std::runtime_error);
    // Pieces 3 to 5 may already have run on the other threads, but their lines must not come out,
    // since one thread would never have reached them.
    EXPECT_EQ(logger.lines, (std::vector<std::string>{"hint piece 0", "hint piece 1", "hint piece 2"}));
}

TEST(DeferredLogger, ReplaysItsCallsInOrderOnce) {
    DeferredLogger deferred(kLogLevelDetailed);
    EXPECT_EQ(deferred.GetLevel(), kLogLevelDetailed);
    deferred.BeginTask("a");
    deferred.LogUserWarning("w");
    deferred.TaskSucceeded();
    EXPECT_EQ(deferred.EndTask(), nullptr);
    LineLogger target;
    deferred.ReplayInto(target);
    EXPECT_EQ(target.lines, (std::vector<std::string>{"[a", "warning w", "ok", "]"}));
    // The replay empties the logger, so a second one would add nothing.
    EXPECT_TRUE(deferred.Empty());
}

// Tasks, details and debug lines are no messages; a hint, a warning, a bug
// or a failed task are.
TEST(DeferredLogger, TellsWhetherAMessageWasKept) {
    const struct {
        const char* what;
        std::function<void(TqsLogger&)> call;
        bool message;
    } cases[] = {
        {"a task", [](TqsLogger& l) { l.BeginTask("t"); l.TaskSucceeded(); l.EndTask(); }, false},
        {"a detail", [](TqsLogger& l) { l.LogDetail("d"); l.LogDebug("g"); }, false},
        {"a hint", [](TqsLogger& l) { l.LogHint("h"); }, true},
        {"a warning", [](TqsLogger& l) { l.LogUserWarning("w"); }, true},
        {"a bug", [](TqsLogger& l) { l.LogBug("b", "here"); }, true},
        {"an entry", [](TqsLogger& l) { l.AddEntry("e", LogEntryKind::DevWarning, kLogLevelHigh); }, true},
    };
    for (const auto& c : cases) {
        // A new logger for each case, so that a message kept by one can't answer for the next.
        DeferredLogger deferred(kLogLevelDetailed);
        c.call(deferred);
        EXPECT_EQ(deferred.HasMessages(), c.message) << c.what;
    }
}

}  // namespace
