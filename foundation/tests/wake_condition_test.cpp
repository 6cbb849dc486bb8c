// The wake condition: a notify after a change reaches the threads waiting
// for it, whichever comes first. A lost wake would leave a thread asleep for
// good: the threads run detached on shared state, and a test that sees no
// progress for a long while fails instead of hanging.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "foundation/base/wake_condition.h"

namespace vessaro {
namespace {

struct Shared {
    std::mutex mutex;
    WakeCondition changed;
    int turn = 0;                  // whose turn: even the first thread's, odd the second's
    std::atomic<int> progress{0};  // turns taken, and threads woken
    std::atomic<int> ended{0};
};

// True once `threads` threads ended; false when progress stood still for
// seconds (a thread sleeps that was woken).
bool AllEnd(const std::shared_ptr<Shared>& shared, int threads) {
    int last = -1;
    auto since = std::chrono::steady_clock::now();
    while (shared->ended.load() < threads) {
        const int now = shared->progress.load();
        if (now != last) {
            last = now;
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(10)) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(WakeCondition, TwoThreadsTakingTurnsEachWakeTheOther) {
    auto shared = std::make_shared<Shared>();
    constexpr int kTurns = 20000;
    for (int side = 0; side < 2; ++side)
        std::thread([shared, side] {
            for (;;) {
                {
                    std::unique_lock<std::mutex> lock(shared->mutex);
                    shared->changed.wait(lock, [&] { return shared->turn >= kTurns || shared->turn % 2 == side; });
                    if (shared->turn >= kTurns) break;
                    ++shared->turn;
                    ++shared->progress;
                }
                shared->changed.notify_one();
            }
            ++shared->ended;
        }).detach();
    EXPECT_TRUE(AllEnd(shared, 2)) << "stood still at turn " << shared->progress.load();
}

TEST(WakeCondition, NotifyAllWakesEveryWaiter) {
    auto shared = std::make_shared<Shared>();
    constexpr int kWaiters = 6;
    for (int w = 0; w < kWaiters; ++w)
        std::thread([shared] {
            {
                std::unique_lock<std::mutex> lock(shared->mutex);
                ++shared->progress;
                shared->changed.wait(lock, [&] { return shared->turn != 0; });
            }
            ++shared->progress;
            ++shared->ended;
        }).detach();
    // Once every waiter got as far as its wait.
    while (shared->progress.load() < kWaiters) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    {
        const std::lock_guard<std::mutex> lock(shared->mutex);
        shared->turn = 1;
    }
    shared->changed.notify_all();
    EXPECT_TRUE(AllEnd(shared, kWaiters)) << "woken: " << shared->ended.load();
}

}  // namespace
}  // namespace vessaro
