#include "foundation/base/huge_page_heap.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string_view>
#include <utility>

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

}  // namespace

std::optional<std::string> TunablesWithHugePageHeap(const char* current) {
    const std::string_view now = current ? current : "";
    if (NamesTunable(now, kHugePageTunable)) return std::nullopt;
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

namespace {
char** deferredArguments = nullptr;
}  // namespace

void DeferRestartWithHugePageHeap(char** argv) { deferredArguments = argv; }

void RestartDeferredWithHugePageHeap() {
    char** const argv = std::exchange(deferredArguments, nullptr);
    if (!argv) return;
    // What the streams still hold would be lost with this image.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    RestartWithHugePageHeap(argv);
}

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
    constexpr int kMiB = 1 << 20;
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

}  // namespace vessaro
