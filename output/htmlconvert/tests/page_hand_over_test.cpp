// The page step's hand-over thread: the build's log hears every note in the
// order one thread makes them, and a job's failure is the step's.

#include "output/htmlconvert/page_hand_over.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/base/work_threads.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/deferred_file_log.h"

namespace vessaro {
namespace {

// The work threads a test runs with, whatever the machine's load.
struct WorkThreads {
    explicit WorkThreads(int count) { SetWorkThreadCount(count); }
    ~WorkThreads() { SetWorkThreadCount(0); }
};

TEST(PageHandOver, TheLogHearsTheCallersAndTheJobsNotesInTheirOrder) {
    DeferredFileLog log;
    const BuildFileLogScope scope(log);
    std::vector<std::pair<BuildFileUse, std::string>> expected;
    {
        // Room for one job: the caller waits for the thread most of the time.
        PageHandOver handOver(1);
        for (int i = 0; i < 40; ++i) {
            const std::string mine = "/pages/caller" + std::to_string(i);
            const std::string its = "/pages/job" + std::to_string(i);
            NoteBuildFile(BuildFileUse::Read, mine);
            handOver.Post([its] { NoteBuildFile(BuildFileUse::Written, its); }, i % 3 == 0);
            expected.emplace_back(BuildFileUse::Read, mine);
            expected.emplace_back(BuildFileUse::Written, its);
        }
        NoteBuildFile(BuildFileUse::Probed, "/pages/last");
        expected.emplace_back(BuildFileUse::Probed, "/pages/last");
        handOver.Finish();
        // The caller's log is its own again.
        NoteBuildFile(BuildFileUse::Read, "/pages/after");
        expected.emplace_back(BuildFileUse::Read, "/pages/after");
    }
    EXPECT_EQ(log.Notes(), expected);
}

TEST(PageHandOver, AJobsFailureIsRaisedAndTheJobsAfterItDoNotRun) {
    const WorkThreads threads(4);
    PageHandOver handOver(4);
    bool ran = false;
    handOver.Post([] { throw std::runtime_error("the disk is full"); });
    try {
        handOver.Post([&ran] { ran = true; });
    } catch (const std::runtime_error&) {
        // Seen already: nothing posted.
    }
    EXPECT_THROW(handOver.Finish(), std::runtime_error);
    EXPECT_FALSE(ran);
}

// On one work thread no thread is started: a job runs on the calling
// thread as it is posted, and its failure is raised there.
TEST(PageHandOver, OnOneWorkThreadTheJobsRunAsPosted) {
    const WorkThreads threads(1);
    PageHandOver handOver(4);
    std::thread::id ranOn;
    handOver.Post([&ranOn] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_THROW(handOver.Post([] { throw std::runtime_error("the disk is full"); }), std::runtime_error);
}

}  // namespace
}  // namespace vessaro
