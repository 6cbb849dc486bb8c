// The serial worker: the jobs handed to it run off the calling thread, one
// after another in the order handed, and every one has run when Wait or
// the destructor returns.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "foundation/base/serial_worker.h"

using namespace vessaro;

namespace {

TEST(SerialWorker, RunsTheJobsInOrderOffTheCallingThread) {
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    {
        SerialWorker worker;
        for (int i = 0; i < 50; ++i)
            worker.Post([&, i] {
                // An early job that takes long must not let a later one pass.
                if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        worker.Wait();
        ASSERT_EQ(order.size(), 50u);
        for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
        for (const std::thread::id id : threads) EXPECT_NE(id, std::this_thread::get_id());
        worker.Post([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            order.push_back(50);
        });
    }  // the destructor waits too
    EXPECT_EQ(order.size(), 51u);
}

}  // namespace
