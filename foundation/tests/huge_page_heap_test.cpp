#include <gtest/gtest.h>
#include <malloc.h>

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

// The user's tunables win over the settings that keep freed memory.
TEST(HugePageHeap, HeapKeepingSettingsLeaveWhatTheUserNamed) {
    const auto parameters = [](const char* tunables) {
        std::vector<int> named;
        for (const auto& [parameter, value] : HeapKeepingSettings(tunables)) {
            EXPECT_GT(value, 0);
            named.push_back(parameter);
        }
        return named;
    };
    EXPECT_EQ(parameters(nullptr), (std::vector<int>{M_MMAP_THRESHOLD, M_TRIM_THRESHOLD, M_TOP_PAD}));
    EXPECT_EQ(parameters("glibc.malloc.hugetlb=1"), (std::vector<int>{M_MMAP_THRESHOLD, M_TRIM_THRESHOLD, M_TOP_PAD}));
    EXPECT_EQ(parameters("glibc.malloc.trim_threshold=0:glibc.malloc.top_pad=1"),
              (std::vector<int>{M_MMAP_THRESHOLD}));
    EXPECT_EQ(parameters("glibc.malloc.mmap_threshold=4096"), (std::vector<int>{M_TRIM_THRESHOLD, M_TOP_PAD}));
}

}  // namespace
