// Jobs beside a step's thread: done when Wait returns, their failure thrown
// there, the step's thread going on meanwhile.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "foundation/base/errors.h"
#include "output/tasks/jobs_beside.h"

using namespace vessaro;

TEST(JobsBeside, EveryJobIsDoneWhenWaitReturnsAndRanOffTheCallingThread) {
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
    EXPECT_EQ(done.load(), 4);
    EXPECT_EQ(onCaller.load(), 0);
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
