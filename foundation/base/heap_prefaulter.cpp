#include "foundation/base/heap_prefaulter.h"

#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vessaro {

namespace {

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

constexpr std::uintptr_t kBlock = std::uintptr_t{2} << 20;
// Words read of a block to tell whether it was written: one each 32 KiB.
constexpr int kSamples = 64;
constexpr std::uintptr_t kSampleStep = kBlock / kSamples;

struct Region {
    std::uintptr_t start = 0;  // as given
    unsigned restarts = 0;     // what the thread took is stale when this moved
    std::uintptr_t end = 0;
    std::uintptr_t lead = 0;
    std::uintptr_t highWater = 0;     // the end of the highest block seen written
    std::uintptr_t populatedEnd = 0;  // faulted in below this
};

struct Prefaulter {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Region> regions;
    bool running = false;
    bool nudged = false;
    bool unsupported = false;
    std::atomic<bool> resting{false};  // stopped, or waiting long
};

// Never destroyed: the thread may still run while the program's statics go.
Prefaulter& State() {
    static auto* state = new Prefaulter;
    return *state;
}

// Whether any sampled word of the block is not zero. Read through the
// kernel, so that a page given back meanwhile answers with an error rather
// than a fault; a word another thread writes meanwhile reads as either
// value.
bool Written(std::uintptr_t block) {
    std::uint64_t words[kSamples] = {};
    iovec local{words, sizeof words};
    iovec remote[kSamples];
    for (int i = 0; i < kSamples; ++i)
        remote[i] = iovec{reinterpret_cast<void*>(block + static_cast<std::uintptr_t>(i) * kSampleStep),
                          sizeof(std::uint64_t)};
    const ssize_t read = ::process_vm_readv(::getpid(), &local, 1, remote, kSamples, 0);
    return std::any_of(words, words + std::max<ssize_t>(read, 0) / sizeof(std::uint64_t),
                       [](std::uint64_t word) { return word != 0; });
}

// The end of the highest block in [from, to) that is in memory (faulted in
// by the heap's owner); from when none is.
std::uintptr_t EndOfHighestResident(std::uintptr_t from, std::uintptr_t to) {
    constexpr std::uintptr_t kPage = 4096;
    if (to <= from) return from;
    std::vector<unsigned char> pages((to - from) / kPage);
    if (::mincore(reinterpret_cast<void*>(from), to - from, pages.data()) != 0) return from;
    for (std::uintptr_t block = to; block > from;) {
        block -= kBlock;
        const std::size_t first = (block - from) / kPage;
        if (std::any_of(pages.begin() + static_cast<std::ptrdiff_t>(first),
                        pages.begin() + static_cast<std::ptrdiff_t>(first + kBlock / kPage),
                        [](unsigned char flags) { return (flags & 1) != 0; }))
            return block + kBlock;
    }
    return from;
}

// Moves the region's high water up to its highest written block, then
// faults in up to its lead beyond. The owner may have outrun the lead:
// blocks above those faulted in count as written when they are in memory.
// False when nothing was faulted in; sets unsupported when the kernel
// cannot populate.
bool Advance(Region& region, bool& unsupported) {
    const std::uintptr_t ahead =
        EndOfHighestResident(region.populatedEnd, std::min(region.end, region.populatedEnd + 2 * region.lead));
    if (ahead > region.populatedEnd) region.highWater = ahead;
    for (std::uintptr_t block = region.populatedEnd; block > region.highWater;) {
        block -= kBlock;
        if (Written(block)) {
            region.highWater = block + kBlock;
            break;
        }
    }
    const std::uintptr_t target = std::min(region.end, region.highWater + region.lead);
    bool faulted = false;
    while (region.populatedEnd < target) {
        // A block given back meanwhile fails and is passed over.
        if (::madvise(reinterpret_cast<void*>(region.populatedEnd), kBlock, MADV_POPULATE_WRITE) != 0 &&
            errno == EINVAL) {
            unsupported = true;
            return false;
        }
        region.populatedEnd += kBlock;
        faulted = true;
    }
    return faulted;
}

void Run() {
    using std::chrono::milliseconds;
    Prefaulter& state = State();
    milliseconds pause(1);
    milliseconds rest(0);
    std::unique_lock lock(state.mutex);
    for (;;) {
        state.nudged = false;
        std::vector<Region> regions = state.regions;
        lock.unlock();
        bool faulted = false;
        bool unsupported = false;
        for (Region& region : regions) faulted = Advance(region, unsupported) || faulted;
        lock.lock();
        // Regions added meanwhile come after those taken; one restarted
        // meanwhile stands as restarted.
        for (std::size_t i = 0; i < regions.size(); ++i)
            if (state.regions[i].restarts == regions[i].restarts) state.regions[i] = regions[i];
        if (unsupported) state.unsupported = true;
        // Often while the heaps grow, seldom while they rest, and not at
        // all after a long rest (a nudge starts it again).
        if (faulted || state.nudged) {
            pause = milliseconds(1);
            rest = milliseconds(0);
        } else {
            rest += pause;
            pause = std::min(pause * 2, milliseconds(64));
        }
        if (state.unsupported || rest >= milliseconds(2000)) break;
        state.resting.store(pause >= milliseconds(16), std::memory_order_relaxed);
        if (!state.nudged) state.wake.wait_for(lock, pause, [&state] { return state.nudged; });
    }
    state.running = false;
    state.resting.store(true, std::memory_order_relaxed);
}

// Starts the thread unless it runs; the caller holds the mutex.
void StartLocked(Prefaulter& state) {
    if (state.running || state.unsupported || state.regions.empty()) return;
    state.running = true;
    state.resting.store(false, std::memory_order_relaxed);
    try {
        std::thread(Run).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the heap's owner faults its pages in itself.
        state.running = false;
        state.resting.store(true, std::memory_order_relaxed);
    }
}

}  // namespace

void PrefaultHeapAhead(std::uintptr_t start, std::uintptr_t end, std::uintptr_t lead) {
    Region region;
    region.start = start;
    region.highWater = region.populatedEnd = (start + kBlock - 1) & ~(kBlock - 1);
    region.end = end & ~(kBlock - 1);
    region.lead = lead;
    if (region.populatedEnd >= region.end) return;
    Prefaulter& state = State();
    const std::lock_guard lock(state.mutex);
    state.regions.push_back(region);
    state.nudged = true;
    state.wake.notify_one();
    StartLocked(state);
}

void RestartHeapPrefault(std::uintptr_t start, std::uintptr_t from, std::uintptr_t end) {
    Prefaulter& state = State();
    const std::lock_guard lock(state.mutex);
    for (Region& region : state.regions) {
        if (region.start != start) continue;
        // The block that holds `from` may be in use below it.
        const std::uintptr_t given = std::max((start + kBlock - 1) & ~(kBlock - 1), from & ~(kBlock - 1));
        if (given < region.populatedEnd) region.populatedEnd = given;
        region.highWater = std::min(region.highWater, region.populatedEnd);
        region.end = std::max(end & ~(kBlock - 1), region.populatedEnd);
        ++region.restarts;
    }
    state.nudged = true;
    state.wake.notify_one();
    StartLocked(state);
}

void NudgeHeapPrefaulter() {
    Prefaulter& state = State();
    // Most calls find it looking often already.
    if (!state.resting.load(std::memory_order_relaxed)) return;
    const std::lock_guard lock(state.mutex);
    state.nudged = true;
    state.wake.notify_one();
    StartLocked(state);
}

}  // namespace vessaro
