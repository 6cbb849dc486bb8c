#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// The resident memory of the process, in bytes.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// A thread allocates 32 MiB in blocks, writes them and frees them: the
// resident memory the frees gave back, in MiB.
long MiBGivenBackByAThreadsFrees() {
    long given = 0;
    std::thread([&given] {
        KeepHeapOnHugePages();
        std::vector<char*> blocks;
        for (int i = 0; i < 1024; ++i) {
            blocks.push_back(static_cast<char*>(std::malloc(32 << 10)));
            for (std::size_t at = 0; at < (32 << 10); at += 4096) blocks.back()[at] = 1;
        }
        const std::size_t written = ResidentBytes();
        for (char* block : blocks) std::free(block);
        given = (static_cast<long>(written) - static_cast<long>(ResidentBytes())) >> 20;
    }).join();
    return given;
}

// A build keeps what its threads free for its next step; at the end of its
// last large step it gives that back, until the main thread starts the next
// step, which finds the main heap's marked free top again.
TEST(HugePageHeap, FreedMemoryGoesBackUntilTheNextStep) {
    std::ifstream kernel("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string setting;
    std::getline(kernel, setting);
    if (SanitizerAllocator() || !WantsHugePageHeap(setting, std::getenv("GLIBC_TUNABLES")))
        GTEST_SKIP() << "the heap is not marked here (kernel: " << setting << ")";
    KeepFreedHeapMemory();
    PutHeapOnHugePages();
    ASSERT_TRUE(HeapOnHugePages());
    KeepHeapOnHugePages();
    EXPECT_LE(MiBGivenBackByAThreadsFrees(), 4);
    GiveBackFreedHeapMemoryUntilNextStep();
    EXPECT_TRUE(GivingBackFreedHeapMemory());
    EXPECT_GE(MiBGivenBackByAThreadsFrees(), 12);
    KeepHeapOnHugePages();
    EXPECT_FALSE(GivingBackFreedHeapMemory());
    const std::unique_ptr<char[]> onMain(new char[4096]);
    const auto top = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    EXPECT_GE(top - reinterpret_cast<std::uintptr_t>(onMain.get()), std::uintptr_t{64} << 20);
    EXPECT_TRUE(MarkedForHugePages(reinterpret_cast<const void*>(top - 1)));
    EXPECT_LE(MiBGivenBackByAThreadsFrees(), 4);
}

// Whether this program marks its heap here; says why not otherwise.
bool HeapMarkedHere(std::string& why) {
    std::ifstream kernel("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string setting;
    std::getline(kernel, setting);
    why = "the heap is not marked here (kernel: " + setting + ")";
    return !SanitizerAllocator() && WantsHugePageHeap(setting, std::getenv("GLIBC_TUNABLES"));
}

// What a thread freed before the step's end goes back with a free after it
// that reaches it (here the block above it, which the thread still held).
TEST(HugePageHeap, MemoryFreedBeforeTheStepsEndGoesBackWithALaterFree) {
    std::string why;
    if (!HeapMarkedHere(why)) GTEST_SKIP() << why;
    KeepFreedHeapMemory();
    PutHeapOnHugePages();
    ASSERT_TRUE(HeapOnHugePages());
    KeepHeapOnHugePages();
    ASSERT_FALSE(GivingBackFreedHeapMemory());
    char* held = nullptr;
    std::thread([&held] {
        KeepHeapOnHugePages();
        std::vector<char*> blocks;
        for (int i = 0; i < 1024; ++i) {
            blocks.push_back(static_cast<char*>(std::malloc(32 << 10)));
            for (std::size_t at = 0; at < (32 << 10); at += 4096) blocks.back()[at] = 1;
        }
        held = blocks.back();
        blocks.pop_back();
        for (char* block : blocks) std::free(block);
    }).join();
    GiveBackFreedHeapMemoryUntilNextStep();
    const std::size_t kept = ResidentBytes();
    std::free(held);
    const long given = (static_cast<long>(kept) - static_cast<long>(ResidentBytes())) >> 20;
    KeepHeapOnHugePages();
    EXPECT_GE(given, 24);
}

// Only the thread that marked the heap sets its free top aside again, even
// where a work thread's blocks come from the main heap (all arenas taken):
// a work thread's KeepHeapOnHugePages leaves the giving back on.
TEST(HugePageHeap, OnlyTheMainThreadEndsTheGivingBack) {
    std::string why;
    if (!HeapMarkedHere(why)) GTEST_SKIP() << why;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // In a program of its own, before any other thread took an
            // arena: the work thread's blocks come from the main heap.
            ::mallopt(M_ARENA_MAX, 1);
            KeepFreedHeapMemory();
            PutHeapOnHugePages();
            KeepHeapOnHugePages();
            GiveBackFreedHeapMemoryUntilNextStep();
            std::thread([] { KeepHeapOnHugePages(); }).join();
            const bool stillGivingBack = GivingBackFreedHeapMemory();
            KeepHeapOnHugePages();
            std::_Exit(stillGivingBack && !GivingBackFreedHeapMemory() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Whether the range is in memory, waiting up to ten seconds for it.
bool ComesIntoMemory(std::uintptr_t from, std::uintptr_t to) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<unsigned char> flags((to - from) / 4096);
    for (;;) {
        if (::mincore(reinterpret_cast<void*>(from), to - from, flags.data()) == 0) {
            bool all = true;
            for (unsigned char flag : flags) all = all && (flag & 1);
            if (all) return true;
        }
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// After the main heap gave back what it had grown by, the next step finds
// the heap faulted in ahead again from where it ends now, not only above
// where it once reached.
TEST(HugePageHeap, TheMainHeapIsFaultedInAheadAgainAfterGivingBack) {
    std::string why;
    if (!HeapMarkedHere(why)) GTEST_SKIP() << why;
    KeepFreedHeapMemory();
    PutHeapOnHugePages();
    ASSERT_TRUE(HeapOnHugePages());
    KeepHeapOnHugePages();  // the step starts the faulting in ahead
    // The main heap grows by 64 MiB, faulted in ahead of it, and frees it.
    std::vector<char*> blocks;
    for (int i = 0; i < 2048; ++i) {
        blocks.push_back(new char[32 << 10]);
        std::memset(blocks.back(), 1, 32 << 10);
    }
    const auto grown = reinterpret_cast<std::uintptr_t>(blocks.back()) & ~((std::uintptr_t{2} << 20) - 1);
    ASSERT_TRUE(ComesIntoMemory(grown, grown + (std::uintptr_t{4} << 20)));
    GiveBackFreedHeapMemoryUntilNextStep();
    for (char* block : blocks) delete[] block;
    const auto given = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    ASSERT_LT(given + (std::uintptr_t{8} << 20), grown);
    KeepHeapOnHugePages();
    const auto from = (given + (std::uintptr_t{2} << 20) - 1) & ~((std::uintptr_t{2} << 20) - 1);
    EXPECT_TRUE(ComesIntoMemory(from, from + (std::uintptr_t{2} << 20)));
}

}  // namespace
