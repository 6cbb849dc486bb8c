/*
 * One process-wide flag, off until a program sets it, and a compile-time sanitizer test decide
 * together whether EndProgramIfAllowed ends the process or returns to its caller.
 */
#include "foundation/base/exit_without_freeing.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <iostream>

namespace vessaro {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::atomic<bool>& Allowed() {
    static std::atomic<bool> allowed{false};
    return allowed;
}

}  // namespace

void AllowExitWithoutFreeing() { Allowed() = true; }

bool ExitWithoutFreeingAllowed() { return !kSanitized && Allowed(); }

void EndProgramIfAllowed(int exitCode) {
    if (!ExitWithoutFreeingAllowed()) return;
    // _exit writes out no buffers. The C++ streams go first, since they may pass their text on to
    // the C ones.
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    std::fflush(nullptr);
    ::_exit(exitCode);
}

}  // namespace vessaro
