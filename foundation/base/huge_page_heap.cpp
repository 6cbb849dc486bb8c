#include "foundation/base/huge_page_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "foundation/base/heap_prefaulter.h"

namespace vessaro {

namespace {

constexpr std::string_view kHugePageTunable = "glibc.malloc.hugetlb";

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

constexpr int kMiB = 1 << 20;
constexpr std::uintptr_t kHugePage = 2u * kMiB;
// glibc keeps each arena but the main one in heaps of 64 MiB, each aligned
// to its size (HEAP_MAX_SIZE on 64-bit systems).
constexpr std::uintptr_t kArenaHeapSize = 64u * kMiB;
// The main heap's free top kept marked, and the step a heap grows by once
// marked: a new arena's heap is then whole from the start, rather than
// grown a few pages at a time, each step too small for a huge page.
constexpr std::uintptr_t kMostReserved = 1024u * kMiB;
constexpr int kMarkedTopPad = 64 * kMiB;
// How far ahead of the main heap's highest written block it is faulted in:
// two huge pages. What lies ahead when the build ends counts in its peak
// memory, and a lead of 16 MiB was no faster.
constexpr std::uintptr_t kMainLead = 4u * kMiB;
// glibc's default for M_MMAP_MAX.
constexpr int kDefaultMmapMax = 65536;

// The user's tunables name that one. They are NAME=VALUE items separated
// by colons.
bool NamesTunable(std::string_view tunables, std::string_view name) {
    for (std::size_t start = 0; start <= tunables.size();) {
        const std::size_t end = std::min(tunables.find(':', start), tunables.size());
        const std::string_view item = tunables.substr(start, end - start);
        if (item.substr(0, item.find('=')) == name) return true;
        start = end + 1;
    }
    return false;
}

std::string KernelHugePageSetting() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    std::getline(setting, line);
    return line;
}

// Where the main heap starts (the program break when the program started):
// field 47 of /proc/self/stat, counted after the command's name in
// parentheses, which may hold anything. 0 when it cannot be told.
std::uintptr_t MainHeapStart() {
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int number = 3; number <= 47 && fields >> field; ++number)
        if (number == 47) return static_cast<std::uintptr_t>(std::strtoull(field.c_str(), nullptr, 10));
    return 0;
}

std::uintptr_t ProgramBreak() { return reinterpret_cast<std::uintptr_t>(::sbrk(0)); }

struct MarkedHeap {
    std::atomic<bool> marked{false};
    std::uintptr_t mainStart = 0;
    // The thread that marked the heap (the program's main thread): the one
    // that sets the main heap's free top aside again. Set before marked.
    std::thread::id mainThread;
    std::mutex mutex;
    std::atomic<std::uintptr_t> markedEnd{0};  // of the main heap
    std::uintptr_t reservedEnd = 0;             // of its free top, when set aside
    std::atomic<bool> prefaulting{false};
    // From GiveBackFreedHeapMemoryUntilNextStep to the main thread's next
    // KeepHeapOnHugePages.
    std::atomic<bool> givingBack{false};
};
MarkedHeap markedHeap;
thread_local std::uintptr_t markedArenaHeap = 0;

// Marks the main heap up to the program break. A heap given back to the
// kernel is marked again when it grows.
void MarkMainHeap() {
    if (ProgramBreak() == markedHeap.markedEnd.load(std::memory_order_relaxed)) return;
    const std::lock_guard lock(markedHeap.mutex);
    const std::uintptr_t end = ProgramBreak();
    std::uintptr_t from = markedHeap.markedEnd.load(std::memory_order_relaxed);
    if (end > from) {
        from &= ~std::uintptr_t(4095);
        ::madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
    }
    markedHeap.markedEnd.store(end, std::memory_order_relaxed);
}

// A free top for the main heap, marked before anything is written to it:
// the part of a 2 MiB block written before the mark stays on small pages,
// and so does the rest of that block.
void ReserveMarkedMainTop(const char* tunables) {
    const std::string_view user = tunables ? tunables : "";
    for (const char* setting : {"glibc.malloc.trim_threshold", "glibc.malloc.top_pad", "glibc.malloc.mmap_max"})
        if (NamesTunable(user, setting)) return;
    // At most an eighth of the memory: it stays the heap's, as what a
    // build frees does.
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return;
    const std::uintptr_t memory = static_cast<std::uintptr_t>(pages) * static_cast<std::uintptr_t>(pageSize);
    const std::uintptr_t reserved = std::min(kMostReserved, memory / 8) & ~(kHugePage - 1);
    if (reserved == 0) return;
    ::mallopt(M_TRIM_THRESHOLD, static_cast<int>(reserved + 128 * kMiB));
    // One block of that size, from the heap rather than a mapping of its
    // own: the heap grows by it, it is marked, and given back to the top.
    ::mallopt(M_MMAP_MAX, 0);
    // Through a volatile: a block freed unused is otherwise left out.
    void* volatile block = std::malloc(reserved);
    MarkMainHeap();
    std::free(block);
    ::mallopt(M_MMAP_MAX, kDefaultMmapMax);
    ::mallopt(M_TOP_PAD, kMarkedTopPad);
    markedHeap.reservedEnd = ProgramBreak();
}

// While freed memory is given back: each heap's free top beyond this goes
// back to the kernel once it passes the threshold.
constexpr int kGivingBackPad = 1 * kMiB;
constexpr int kGivingBackThreshold = 2 * kMiB;

// Keeps freed memory again and sets a marked free top aside for the main
// heap anew (giving back may have taken the last one), marked from the
// heap's start: what the break gave back and took again is a mapping of
// its own, unmarked.
void KeepFreedMemoryAgain() {
    if (!markedHeap.givingBack.exchange(false)) return;
    {
        const std::lock_guard lock(markedHeap.mutex);
        markedHeap.markedEnd.store(markedHeap.mainStart, std::memory_order_relaxed);
    }
    const std::uintptr_t given = ProgramBreak();
    ReserveMarkedMainTop(std::getenv("GLIBC_TUNABLES"));
    MarkMainHeap();
    // What was given back above the break is faulted in ahead again as
    // the heap grows back into it.
    if (markedHeap.prefaulting.load()) RestartHeapPrefault(markedHeap.mainStart, given, markedHeap.reservedEnd);
}

}  // namespace

std::vector<std::pair<int, int>> HeapKeepingSettings(const char* tunables) {
    const std::string_view user = tunables ? tunables : "";
    struct Setting {
        std::string_view tunable;
        int parameter;
        int value;
    };
    // Blocks up to 32 MiB (a page's text, a topic file's tree) come from
    // the heap; a heap gives its free top back above 128 MiB and grows by
    // 16 MiB more than it needs.
    const Setting settings[] = {
        {"glibc.malloc.mmap_threshold", M_MMAP_THRESHOLD, 32 * kMiB},
        {"glibc.malloc.trim_threshold", M_TRIM_THRESHOLD, 128 * kMiB},
        {"glibc.malloc.top_pad", M_TOP_PAD, 16 * kMiB},
    };
    std::vector<std::pair<int, int>> chosen;
    for (const Setting& setting : settings)
        if (!NamesTunable(user, setting.tunable)) chosen.emplace_back(setting.parameter, setting.value);
    return chosen;
}

void KeepFreedHeapMemory() {
    if (kOwnAllocator) return;
    for (const auto& [parameter, value] : HeapKeepingSettings(std::getenv("GLIBC_TUNABLES")))
        ::mallopt(parameter, value);
}

bool WantsHugePageHeap(std::string_view kernelSetting, const char* tunables) {
    return kernelSetting.find("[madvise]") != std::string_view::npos &&
           !NamesTunable(tunables ? tunables : "", kHugePageTunable);
}

void PutHeapOnHugePages() {
    if (kOwnAllocator || markedHeap.marked.load()) return;
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (!WantsHugePageHeap(KernelHugePageSetting(), tunables)) return;
    markedHeap.mainStart = MainHeapStart();
    if (markedHeap.mainStart == 0 || markedHeap.mainStart > ProgramBreak()) return;
    markedHeap.markedEnd.store(markedHeap.mainStart);
    markedHeap.mainThread = std::this_thread::get_id();
    ReserveMarkedMainTop(tunables);
    MarkMainHeap();
    markedHeap.marked.store(true);
}

bool HeapOnHugePages() { return markedHeap.marked.load(); }

bool SanitizerAllocator() { return kOwnAllocator; }

void ReturnFreedHeapMemory() {
    if (kOwnAllocator) return;
    ::malloc_trim(0);
}

void KeepHeapOnHugePages() {
    if (!markedHeap.marked.load(std::memory_order_acquire)) return;
    MarkMainHeap();
    if (std::this_thread::get_id() == markedHeap.mainThread) {
        KeepFreedMemoryAgain();
        // The main thread, between steps of a build, builds the model in
        // the free top, whose pages it would otherwise fault in itself. From
        // the first step on: a build found up to date makes none.
        if (markedHeap.prefaulting.exchange(true))
            NudgeHeapPrefaulter();
        else if (markedHeap.reservedEnd != 0)
            PrefaultHeapAhead(markedHeap.mainStart, markedHeap.reservedEnd, kMainLead);
        return;
    }
    // Where the calling thread's blocks come from: the main heap (marked
    // above) when the arenas are all taken.
    void* probe = std::malloc(1);
    const auto at = reinterpret_cast<std::uintptr_t>(probe);
    std::free(probe);
    if (at >= markedHeap.mainStart && at < ProgramBreak()) return;
    const std::uintptr_t heap = at & ~(kArenaHeapSize - 1);
    if (heap == markedArenaHeap) return;
    markedArenaHeap = heap;
    // The heap's first block, written before the mark (its header, the
    // probe), stays on small pages: collapsing it into a huge page holds
    // every other thread's page faults while it copies.
    ::madvise(reinterpret_cast<void*>(heap), kArenaHeapSize, MADV_HUGEPAGE);
}

void GiveBackFreedHeapMemoryUntilNextStep() {
    // Only the settings this program made are changed: a user's tunables
    // (no free top set aside then) stand.
    if (kOwnAllocator || !markedHeap.marked.load() || markedHeap.reservedEnd == 0) return;
    if (markedHeap.givingBack.exchange(true)) return;
    ::mallopt(M_TOP_PAD, kGivingBackPad);
    ::mallopt(M_TRIM_THRESHOLD, kGivingBackThreshold);
}

bool GivingBackFreedHeapMemory() { return markedHeap.givingBack.load(); }

}  // namespace vessaro
