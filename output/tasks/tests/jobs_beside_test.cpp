// Jobs beside a step's thread: done when Wait returns, their failure thrown
// there, the step's thread going on meanwhile.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <utility>

#include "foundation/base/errors.h"
#include "foundation/base/work_threads.h"
#include "output/tasks/jobs_beside.h"

using namespace vessaro;

namespace {

// The build's work-thread count for one test.
class WorkThreadsForTest {
public:
    explicit WorkThreadsForTest(int count) { SetWorkThreadCount(count); }
    ~WorkThreadsForTest() { SetWorkThreadCount(0); }
};

// How many of four jobs ran, and how many of them on the calling thread.
std::pair<int, int> RunFourJobs() {
    std::atomic<int> done{0};
    std::atomic<int> onCaller{0};
    const std::thread::id caller = std::this_thread::get_id();
    JobsBeside jobs;
    for (int i = 0; i < 4; ++i)
        jobs.Run([&] {
            if (std::this_thread::get_id() == caller) ++onCaller;
            ++done;
        });
    jobs.Wait();
    return {done.load(), onCaller.load()};
}

}  // namespace

TEST(JobsBeside, EveryJobIsDoneWhenWaitReturnsAndRanOffTheCallingThread) {
    const WorkThreadsForTest threads(4);
    EXPECT_EQ(RunFourJobs(), std::make_pair(4, 0));
}

TEST(JobsBeside, OneWorkThreadKeepsTheJobsOnTheCallingThread) {
    const WorkThreadsForTest threads(1);
    EXPECT_EQ(RunFourJobs(), std::make_pair(4, 4));
}

TEST(JobsBeside, AJobsFailureIsThrownByWaitOnceTheOthersAreDone) {
    std::atomic<bool> otherDone{false};
    JobsBeside jobs;
    jobs.Run([] { throw Exception("Cannot write file \"memo\"."); });
    jobs.Run([&] { otherDone = true; });
    try {
        jobs.Wait();
        ADD_FAILURE() << "Wait did not throw";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot write file \"memo\".");
    }
    EXPECT_TRUE(otherDone.load());
    // Thrown once: a second wait has nothing to say.
    EXPECT_NO_THROW(jobs.Wait());
}
