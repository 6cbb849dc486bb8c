#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "foundation/base/huge_page_heap.h"

using namespace vessaro;

namespace {

struct WantsCase {
    const char* kernel;
    const char* tunables;
    bool wants;
};

TEST(HugePageHeap, MarkedOnlyWhenTheKernelGivesOnRequestAndTheUserSaidNothing) {
    const WantsCase cases[] = {
        {"always [madvise] never", nullptr, true},
        {"always [madvise] never", "", true},
        {"always [madvise] never", "glibc.malloc.trim_threshold=128", true},
        {"always [madvise] never", "glibc.malloc.hugetlbx=1", true},
        {"[always] madvise never", nullptr, false},
        {"always madvise [never]", nullptr, false},
        {"", nullptr, false},
        {"always [madvise] never", "glibc.malloc.hugetlb=0", false},
        {"always [madvise] never", "glibc.malloc.check=3:glibc.malloc.hugetlb=1", false},
    };
    for (const WantsCase& c : cases)
        EXPECT_EQ(WantsHugePageHeap(c.kernel, c.tunables), c.wants)
            << c.kernel << " / " << (c.tunables ? c.tunables : "(unset)");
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

// Whether the mapping that holds the address is marked for huge pages
// ("hg" among its VmFlags in /proc/self/smaps).
bool MarkedForHugePages(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-' && line.find(':') > line.find(' ')) {
            inside = from <= at && at < to;
        } else if (inside && line.starts_with("VmFlags:")) {
            return (line + ' ').find(" hg ") != std::string::npos;
        }
    }
    return false;
}

// The main heap and a thread's arena are marked, so that what a build
// allocates faults in 2 MiB at a time.
TEST(HugePageHeap, TheMainHeapAndAThreadsArenaAreMarked) {
    std::ifstream kernel("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string setting;
    std::getline(kernel, setting);
    if (SanitizerAllocator() || !WantsHugePageHeap(setting, std::getenv("GLIBC_TUNABLES")))
        GTEST_SKIP() << "the heap is not marked here (kernel: " << setting << ")";
    PutHeapOnHugePages();
    ASSERT_TRUE(HeapOnHugePages());
    const std::unique_ptr<char[]> onMain(new char[4096]);
    EXPECT_TRUE(MarkedForHugePages(onMain.get()));
    // With a free top of its own, marked to its end (an eighth of the
    // memory at most, so at least 64 MiB on any machine that builds).
    const auto top = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    EXPECT_GE(top - reinterpret_cast<std::uintptr_t>(onMain.get()), std::uintptr_t{64} << 20);
    EXPECT_TRUE(MarkedForHugePages(reinterpret_cast<const void*>(top - 1)));
    bool threadMarked = false;
    std::thread([&threadMarked] {
        KeepHeapOnHugePages();
        const std::unique_ptr<char[]> onThread(new char[4096]);
        threadMarked = MarkedForHugePages(onThread.get());
    }).join();
    EXPECT_TRUE(threadMarked);
}

}  // namespace
