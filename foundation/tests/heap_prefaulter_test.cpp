// The heap prefaulter: the range is faulted in up to its lead beyond the
// highest written block, not further, and nothing in it changes.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "foundation/base/heap_prefaulter.h"

using namespace vessaro;

namespace {

constexpr std::uintptr_t kPrefaultMiB = std::uintptr_t{1} << 20;

bool KernelPopulates() {
    void* page = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) return false;
    const bool populates = ::madvise(page, 4096, 23 /* MADV_POPULATE_WRITE */) == 0;
    ::munmap(page, 4096);
    return populates;
}

bool Resident(std::uintptr_t from, std::uintptr_t to) {
    const std::size_t pages = (to - from) / 4096;
    std::vector<unsigned char> flags(pages);
    if (::mincore(reinterpret_cast<void*>(from), to - from, flags.data()) != 0) return false;
    for (unsigned char flag : flags)
        if (!(flag & 1)) return false;
    return true;
}

bool AnyResident(std::uintptr_t from, std::uintptr_t to) {
    std::vector<unsigned char> flags((to - from) / 4096);
    if (::mincore(reinterpret_cast<void*>(from), to - from, flags.data()) != 0) return false;
    for (unsigned char flag : flags)
        if (flag & 1) return true;
    return false;
}

// Waits up to ten seconds for the range to be faulted in.
bool BecomesResident(std::uintptr_t from, std::uintptr_t to) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Resident(from, to)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(HeapPrefaulter, FaultsInTheLeadBeyondTheHighestWrittenBlockAndChangesNothing) {
    if (!KernelPopulates()) GTEST_SKIP() << "the kernel cannot populate a range";
    // A fresh range standing in for a heap, aligned to 2 MiB. It stays
    // mapped: the prefaulter keeps it for the rest of the program.
    const std::uintptr_t size = 48 * kPrefaultMiB;
    void* mapped = ::mmap(nullptr, size + 2 * kPrefaultMiB, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    const std::uintptr_t start =
        (reinterpret_cast<std::uintptr_t>(mapped) + 2 * kPrefaultMiB - 1) & ~(2 * kPrefaultMiB - 1);
    char* heap = reinterpret_cast<char*>(start);
    std::memset(heap, 0x5A, 64 * 1024);  // the first block is in use

    PrefaultHeapAhead(start, start + size, 8 * kPrefaultMiB);
    EXPECT_TRUE(BecomesResident(start, start + 10 * kPrefaultMiB));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(AnyResident(start + 12 * kPrefaultMiB, start + size));

    // The heap grows into a block further up: the lead follows it.
    std::memset(heap + 16 * kPrefaultMiB, 0x33, 4096);
    NudgeHeapPrefaulter();
    EXPECT_TRUE(BecomesResident(start, start + 26 * kPrefaultMiB));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(AnyResident(start + 28 * kPrefaultMiB, start + size));

    // Faulting in wrote nothing.
    for (std::uintptr_t at = 0; at < 64 * 1024; ++at) ASSERT_EQ(heap[at], 0x5A) << at;
    for (std::uintptr_t at = 64 * 1024; at < 16 * kPrefaultMiB; at += 4096) ASSERT_EQ(heap[at], 0) << at;
    EXPECT_EQ(heap[16 * kPrefaultMiB + 4095], 0x33);
}

// A heap given back above some point is faulted in ahead again from there
// once restarted, though its blocks above were faulted in before.
TEST(HeapPrefaulter, ARestartFaultsInAgainFromWhereTheHeapWasGivenBack) {
    if (!KernelPopulates()) GTEST_SKIP() << "the kernel cannot populate a range";
    const std::uintptr_t size = 32 * kPrefaultMiB;
    void* mapped = ::mmap(nullptr, size + 2 * kPrefaultMiB, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    const std::uintptr_t start =
        (reinterpret_cast<std::uintptr_t>(mapped) + 2 * kPrefaultMiB - 1) & ~(2 * kPrefaultMiB - 1);
    std::memset(reinterpret_cast<char*>(start), 0x5A, 4096);
    PrefaultHeapAhead(start, start + size, 8 * kPrefaultMiB);
    ASSERT_TRUE(BecomesResident(start, start + 10 * kPrefaultMiB));
    // Given back above its first block.
    ASSERT_EQ(::madvise(reinterpret_cast<void*>(start + 2 * kPrefaultMiB), size - 2 * kPrefaultMiB, MADV_DONTNEED), 0);
    RestartHeapPrefault(start, start + 2 * kPrefaultMiB, start + size);
    EXPECT_TRUE(BecomesResident(start + 2 * kPrefaultMiB, start + 10 * kPrefaultMiB));
}

}  // namespace
