#include <gtest/gtest.h>

#include "foundation/base/huge_page_heap.h"

using namespace vessaro;

namespace {

struct TunablesCase {
    const char* now;
    std::optional<std::string> then;
};

TEST(HugePageHeap, TheTunableIsAddedToWhatTheUserSetUnlessItIsThere) {
    const TunablesCase cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.trim_threshold=128", "glibc.malloc.trim_threshold=128:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlb=0", std::nullopt},
        {"glibc.malloc.check=3:glibc.malloc.hugetlb=2", std::nullopt},
        {"glibc.malloc.hugetlbx=1", "glibc.malloc.hugetlbx=1:glibc.malloc.hugetlb=1"},
    };
    for (const TunablesCase& c : cases)
        EXPECT_EQ(TunablesWithHugePageHeap(c.now), c.then) << (c.now ? c.now : "(unset)");
}

}  // namespace
