/*
 * Checks the maximum tree against a plain walk over the same values, for each prefix length, first
 * as built and then after each single change.
 */
#include "browser/diagrams/prefix_maximum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace vessaro;

namespace {

// The largest of the first count values by walking them.
std::int64_t Walked(const std::vector<std::int64_t>& values, size_t count) {
    std::int64_t result = TPrefixMaximum::kNone;
    for (size_t i = 0; i < count; ++i) result = std::max(result, values[i]);
    return result;
}

TEST(PrefixMaximum, EveryPrefixMatchesAWalkAfterEveryChange) {
    // Sizes around powers of two; values rising, falling and negative.
    for (size_t size : {0u, 1u, 2u, 3u, 5u, 8u, 9u, 17u}) {
        std::vector<std::int64_t> values;
        for (size_t i = 0; i < size; ++i) values.push_back(static_cast<std::int64_t>((i * 7919) % 23) - 11);
        TPrefixMaximum maximum(values);
        for (size_t change = 0; change <= size; ++change) {
            if (change > 0) {
                // Size 0 runs only the round without a change, so the remainder never divides by
                // zero.
                const size_t at = (change * 5) % size;
                // Odd changes raise an entry by 40 and even ones drop it to -1000, so stored
                // maxima must fall as well as rise.
                values[at] = change % 2 ? values[at] + 40 : -1000;
                maximum.Set(at, values[at]);
            }
            for (size_t count = 0; count <= size; ++count)
                ASSERT_EQ(maximum.MaxOfFirst(count), Walked(values, count)) << size << ' ' << change << ' ' << count;
        }
    }
}

}  // namespace
