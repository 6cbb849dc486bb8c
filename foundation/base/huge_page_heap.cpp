#include "foundation/base/huge_page_heap.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace vessaro {

namespace {

constexpr std::string_view kHugePageTunable = "glibc.malloc.hugetlb";

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

// The kernel gives a region huge pages when the program asks for them
// ("[madvise]" is the choice made); with "[always]" the heap has them
// anyway, with "[never]" not at all.
bool HugePagesOnRequest() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    return std::getline(setting, line) && line.find("[madvise]") != std::string::npos;
}

}  // namespace

std::optional<std::string> TunablesWithHugePageHeap(const char* current) {
    const std::string_view now = current ? current : "";
    // Tunables are NAME=VALUE items separated by colons.
    for (std::size_t start = 0; start <= now.size();) {
        const std::size_t end = std::min(now.find(':', start), now.size());
        const std::string_view item = now.substr(start, end - start);
        if (item.substr(0, item.find('=')) == kHugePageTunable) return std::nullopt;
        start = end + 1;
    }
    std::string value(now);
    if (!value.empty()) value += ':';
    value += std::string(kHugePageTunable) + "=1";
    return value;
}

void RestartWithHugePageHeap(char** argv) {
    if (kOwnAllocator || !argv || !argv[0] || !HugePagesOnRequest()) return;
    const char* current = std::getenv("GLIBC_TUNABLES");
    const std::optional<std::string> before = current ? std::optional<std::string>(current) : std::nullopt;
    const std::optional<std::string> tunables = TunablesWithHugePageHeap(current);
    if (!tunables || ::setenv("GLIBC_TUNABLES", tunables->c_str(), 1) != 0) return;
    ::execv("/proc/self/exe", argv);
    // Not started again: the program runs on as it is, with the environment
    // it was given.
    if (before)
        ::setenv("GLIBC_TUNABLES", before->c_str(), 1);
    else
        ::unsetenv("GLIBC_TUNABLES");
}

}  // namespace vessaro
