#pragma once
// The heap of a build: on transparent huge pages, and keeping what it
// frees. A build keeps its units and parsed topic files in hundreds of
// megabytes of small blocks, and the kernel hands out fresh memory a 4 KiB
// page at a time, one fault each (dear on a virtual machine); in a region
// marked for huge pages it hands out 2 MiB at once. And a build frees and
// allocates again blocks of every size on several threads, which by
// default glibc gives back to the kernel (large blocks at once, a heap's
// free top soon), to fault in and zero again a moment later.

#include <string_view>
#include <utility>
#include <vector>

namespace vessaro {

// The malloc settings (mallopt parameter, value) that keep freed memory in
// the heap: large blocks from the heap rather than their own mappings, and
// a heap's free top kept up to a limit and grown in larger steps. A
// setting the user's GLIBC_TUNABLES (`tunables`, may be nil) names is left
// to it.
std::vector<std::pair<int, int>> HeapKeepingSettings(const char* tunables);
// Makes those settings; nothing in sanitizer builds. Call it first in main.
void KeepFreedHeapMemory();

// Whether the program marks its heap for huge pages, given the kernel's
// setting (the text of /sys/kernel/mm/transparent_hugepage/enabled) and
// the user's GLIBC_TUNABLES (may be nil): only when the kernel grants them
// on request ("[madvise]"; with "[always]" the heap has them anyway, with
// "[never]" not at all) and the user said nothing of glibc.malloc.hugetlb
// (which glibc then follows itself).
bool WantsHugePageHeap(std::string_view kernelSetting, const char* tunables);

// Whether malloc is a sanitizer's (address and thread sanitizer builds),
// whose heap is its own: it is left alone.
bool SanitizerAllocator();

// Gives the heap's free pages back to the kernel (after a large piece of
// work was dropped in a long-running program); nothing in sanitizer builds.
void ReturnFreedHeapMemory();

// Marks the heap for huge pages when WantsHugePageHeap says so; nothing in
// sanitizer builds (their allocator is their own). The main heap gets a
// large free top at once, marked before it is touched, so that the build's
// blocks fault in 2 MiB at a time. Call it in main after
// KeepFreedHeapMemory.
void PutHeapOnHugePages();
// Whether PutHeapOnHugePages marked the heap.
bool HeapOnHugePages();
// Marks what the heap grew by since, and the heap of the calling thread's
// arena (glibc gives each busy thread one): call it first in a thread that
// allocates much, and between steps on the main thread. Nothing unless
// PutHeapOnHugePages marked the heap. On the main thread (the one that
// called PutHeapOnHugePages) it ends the giving back below.
void KeepHeapOnHugePages();

// From now until the main thread's next KeepHeapOnHugePages (the build's
// next step), what is freed at a heap's top goes back to the kernel (each
// thread's arena and the main heap keep 1 MiB of free top), rather than
// kept for the next step; the main heap then gets a marked free top again.
// What was freed before stays until a free from now on reaches it in the
// same heap: glibc gives a heap's free top back only on a free. (Giving it
// back at once, malloc_trim, cost 23-81 ms of a full build's main thread,
// and no arena's free top.) For the end of a step whose freed memory the
// rest of the build would not use again: the arenas of its threads, each
// grown by what that thread made, otherwise keep it in the build's peak
// memory. Nothing
// unless PutHeapOnHugePages set the main heap's free top aside (not with
// the user's own malloc tunables, nor in sanitizer builds).
void GiveBackFreedHeapMemoryUntilNextStep();
// Whether the heaps give freed memory back now.
bool GivingBackFreedHeapMemory();

}  // namespace vessaro
