#include "foundation/base/idle_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace vessaro;

namespace {

// Objects made on demand come from the threads that take them, never more
// than the pool allows, and each is lent to one taker at a time.
TEST(IdlePool, ThreadsMakeTheirObjectsUpToTheLimit) {
    std::atomic<int> made{0};
    std::set<std::thread::id> makers;
    std::mutex makersMutex;
    IdlePool<int> pool(
        [&] {
            const std::lock_guard lock(makersMutex);
            makers.insert(std::this_thread::get_id());
            return std::make_unique<int>(++made);
        },
        2);
    // Two takers at once: two objects.
    std::latch bothHold(2);
    {
        std::vector<std::jthread> holders;
        for (int t = 0; t < 2; ++t)
            holders.emplace_back([&] {
                std::unique_ptr<int> object = pool.Take();
                bothHold.arrive_and_wait();
                pool.Give(std::move(object));
            });
    }
    EXPECT_EQ(made, 2);
    // More takers than objects: none made beyond the limit.
    std::atomic<int> lent{0}, mostLent{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                std::unique_ptr<int> object = pool.Take();
                const int now = ++lent;
                for (int seen = mostLent; now > seen && !mostLent.compare_exchange_weak(seen, now);) {
                }
                --lent;
                pool.Give(std::move(object));
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(made, 2);
    EXPECT_LE(mostLent, 2);
    EXPECT_FALSE(makers.contains(std::this_thread::get_id()));
}

// A failed making is the taker's to handle, and the next taker makes one.
TEST(IdlePool, AFailedMakingIsThrownAndTriedAgain) {
    int attempts = 0;
    IdlePool<int> pool(
        [&]() -> std::unique_ptr<int> {
            if (++attempts == 1) throw std::runtime_error("no engine");
            return std::make_unique<int>(attempts);
        },
        1);
    EXPECT_THROW(pool.Take(), std::runtime_error);
    const std::unique_ptr<int> object = pool.Take();
    ASSERT_TRUE(object);
    EXPECT_EQ(*object, 2);
}

}  // namespace
