#pragma once
// The heap of a build: on transparent huge pages, and keeping what it
// frees. A build keeps its units and parsed topic files in hundreds of
// megabytes of small blocks, and the kernel hands out fresh memory a 4 KiB
// page at a time, one fault each; glibc's malloc asks for 2 MiB pages
// instead only when its tunable says so when the program starts, so a
// program that wants them starts itself again with it. And a build frees
// and allocates again blocks of every size on several threads, which by
// default glibc gives back to the kernel (large blocks at once, a heap's
// free top soon), to fault in and zero again a moment later.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vessaro {

// The GLIBC_TUNABLES value that also asks for the heap on huge pages, given
// the value now (none when unset); none when the value already says
// something of glibc.malloc.hugetlb (the user's word stands).
std::optional<std::string> TunablesWithHugePageHeap(const char* current);

// Starts the running program again (the same arguments and environment,
// GLIBC_TUNABLES asking for huge pages) when the kernel grants transparent
// huge pages on request and the program was not started so; returns when it
// does not restart: when the kernel gives them always or never, when the
// tunable is already set, when the program cannot be started again, and in
// sanitizer builds, whose allocator is their own. Call it first in main.
void RestartWithHugePageHeap(char** argv);

// A build that may find nothing changed and end within a few tens of
// milliseconds, half of them the second start: keeps argv (which must
// outlive the call) so that RestartDeferredWithHugePageHeap starts the
// program again as RestartWithHugePageHeap would, once the build knows it
// has work to do. Call it first in main, in place of that.
void DeferRestartWithHugePageHeap(char** argv);
// The deferred restart, when there is one; returns when it does not restart
// (for each reason RestartWithHugePageHeap gives). Call it only before the
// program has shown anything or changed a file the new start would see
// otherwise, and with no lock but those of descriptors closed on exec.
void RestartDeferredWithHugePageHeap();

// The malloc settings (mallopt parameter, value) that keep freed memory in
// the heap: large blocks from the heap rather than their own mappings, and
// a heap's free top kept up to a limit and grown in larger steps. A
// setting the user's GLIBC_TUNABLES (`tunables`, may be nil) names is left
// to it.
std::vector<std::pair<int, int>> HeapKeepingSettings(const char* tunables);
// Makes those settings; nothing in sanitizer builds. Call it first in main.
void KeepFreedHeapMemory();

}  // namespace vessaro
