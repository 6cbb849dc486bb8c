// Sorting on the work threads: the order std::sort gives, for any number of
// threads and of items.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/base/sort_on_threads.h"
#include "foundation/base/work_threads.h"

using namespace vessaro;

namespace {

TEST(SortOnWorkThreads, GivesTheOrderOfStdSortOnAnyNumberOfThreads) {
    std::vector<std::string> items;
    std::uint64_t state = 12345;
    // 10007 is not divisible by 2, 3, 4 or 8, so the items never split evenly among several
    // threads.
    for (int i = 0; i < 10007; ++i) {
        // Unsigned arithmetic wraps around, and the fixed starting state gives the same list on
        // each run.
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The running number makes every string different, so just one sorted order exists and the
        // comparison with std::sort is exact.
        items.push_back("/out/" + std::to_string(state >> 40) + "/page" + std::to_string(i) + ".htm");
    }
    const auto less = [](const std::string& a, const std::string& b) { return a < b; };
    for (const int threads : {1, 2, 3, 4, 8}) {
        // Five items are fewer than the eight threads of the last round.
        for (const size_t count : {size_t{5}, items.size()}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(count) + " items");
            SetWorkThreadCount(threads);
            std::vector<std::string> some(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(count));
            std::vector<std::string> expected = some;
            std::sort(expected.begin(), expected.end(), less);
            SortOnWorkThreads(some, less);
            EXPECT_EQ(some, expected);
        }
    }
    // The count outlives this test, so it must not stay at 8.
    SetWorkThreadCount(0);
}

}  // namespace
