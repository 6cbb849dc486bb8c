#pragma once
// Faulting in a heap's next huge pages on a thread of its own, ahead of the
// thread that fills the heap. A fresh 2 MiB page costs its first writer
// the kernel's zeroing and, on a virtual machine that hands freed memory
// back to its host, the host's work too: milliseconds a page, which the
// main thread would otherwise pay one page at a time while it builds the
// model.

#include <cstdint>

namespace vessaro {

// Keeps the range [start, end) faulted in (populated, its contents left as
// they are) from its start up to `lead` bytes beyond the highest 2 MiB
// block written so far, on a thread started by the first call. A block
// counts as written when a sample of its words is not all zero, as the
// kernel hands out fresh memory: the range must be a heap whose untouched
// part was never written. Nothing happens where the kernel cannot populate
// a range (before Linux 5.14).
void PrefaultHeapAhead(std::uintptr_t start, std::uintptr_t end, std::uintptr_t lead);

// The heap's range that PrefaultHeapAhead was given (by its start) may have
// been given back to the kernel above `from` (its end then): it is faulted
// in ahead again from there if it was faulted in further, its end now
// `end`.
void RestartHeapPrefault(std::uintptr_t start, std::uintptr_t from, std::uintptr_t end);

// Tells the thread that a heap may grow again soon (a build step begins):
// it looks at once, and starts again if it had stopped after a long rest.
void NudgeHeapPrefaulter();

}  // namespace vessaro
