#pragma once
// The heap on transparent huge pages. A build keeps its units and parsed
// topic files in hundreds of megabytes of small blocks, and the kernel hands
// out fresh memory a 4 KiB page at a time, one fault each; glibc's malloc
// asks for 2 MiB pages instead only when its tunable says so when the
// program starts, so a program that wants them starts itself again with it.

#include <optional>
#include <string>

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

}  // namespace vessaro
