// Jobs on kept threads: a group waits for its own jobs, the threads serve
// one group after another, and a job that waits for jobs of its own is
// never left without a thread; threads started ahead serve later jobs.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "foundation/base/kept_threads.h"

using namespace vessaro;

namespace {

TEST(KeptThreads, AGroupWaitsForEachOfItsJobs) {
    std::atomic<int> ran{0};
    {
        KeptThreadJobs jobs;
        for (int i = 0; i < 4; ++i)
            jobs.Start([&ran] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++ran;
            });
        jobs.Wait();
        EXPECT_EQ(ran.load(), 4);
        jobs.Start([&ran] { ++ran; });
    }  // the destructor waits too
    EXPECT_EQ(ran.load(), 5);
}

// Groups of three jobs one after another never need more than three
// threads, however slowly a new thread starts (it counts as idle from the
// start).
TEST(KeptThreads, TheThreadsServeOneGroupAfterAnother) {
    {
        KeptThreadJobs warm;
        for (int i = 0; i < 3; ++i) warm.Start([] {});
    }
    const int kept = KeptThreadCount();
    for (int round = 0; round < 200; ++round) {
        KeptThreadJobs jobs;
        for (int i = 0; i < 3; ++i) jobs.Start([] {});
    }
    EXPECT_LE(KeptThreadCount(), std::max(kept, 3));
}

TEST(KeptThreads, AJobWaitingForJobsOfItsOwnGetsThreadsForThem) {
    // Every kept thread busy with an outer job that waits on inner ones.
    std::atomic<int> inner{0};
    KeptThreadJobs outer;
    const int outers = KeptThreadCount() + 2;
    for (int i = 0; i < outers; ++i)
        outer.Start([&inner] {
            KeptThreadJobs nested;
            for (int j = 0; j < 2; ++j) nested.Start([&inner] { ++inner; });
            nested.Wait();
        });
    outer.Wait();
    EXPECT_EQ(inner.load(), 2 * outers);
}

TEST(KeptThreads, ThreadsStartedAheadServeTheJobsThatCome) {
    const int wanted = KeptThreadCount() + 4;
    {
        KeptThreadJobs ahead;
        StartKeptThreadsAhead(ahead, wanted);
    }
    ASSERT_EQ(KeptThreadCount(), wanted);
    // As many jobs at once as there are threads, each running until all
    // run: they find the threads started and start none.
    std::atomic<int> running{0};
    KeptThreadJobs jobs;
    for (int i = 0; i < wanted; ++i)
        jobs.Start([&running, wanted] {
            ++running;
            while (running.load() < wanted) std::this_thread::yield();
        });
    jobs.Wait();
    EXPECT_EQ(KeptThreadCount(), wanted);
}

}  // namespace
