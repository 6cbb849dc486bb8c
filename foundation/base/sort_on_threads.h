#pragma once
// Sorting a long vector of unique keys on the build's work threads: parts
// sorted beside each other, then merged on the calling thread. For the
// build record's some ten thousand paths, which one thread sorted while
// the others waited.

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <vector>

#include "foundation/base/kept_threads.h"
#include "foundation/base/work_threads.h"

namespace vessaro {

// Sorts items by less, as std::sort does. Items no two of which are
// equivalent end in the one order std::sort gives them, whatever the number
// of threads. With one work thread, or few items, it is std::sort here.
template <class T, class Less>
void SortOnWorkThreads(std::vector<T>& items, Less less) {
    constexpr std::size_t kFewItems = 4096;
    const std::size_t parts = std::min<std::size_t>(4, static_cast<std::size_t>(std::max(1, WorkThreadCount())));
    if (parts <= 1 || items.size() < kFewItems) {
        std::sort(items.begin(), items.end(), less);
        return;
    }
    std::vector<std::size_t> bounds;
    for (std::size_t p = 0; p <= parts; ++p) bounds.push_back(items.size() * p / parts);
    const auto begin = items.begin();
    auto sortPart = [&, begin](std::size_t p) {
        std::sort(begin + static_cast<std::ptrdiff_t>(bounds[p]), begin + static_cast<std::ptrdiff_t>(bounds[p + 1]),
                  less);
    };
    {
        KeptThreadJobs beside;  // waited for when it goes
        for (std::size_t p = 1; p < parts; ++p) {
            try {
                beside.Start([&sortPart, p] { sortPart(p); });
            } catch (const std::system_error&) {
                sortPart(p);  // no thread to be had
            }
        }
        sortPart(0);
    }
    // Neighbours merged, two parts into one, until one is left.
    for (std::size_t width = 1; width < parts; width *= 2)
        for (std::size_t p = 0; p + width < parts; p += 2 * width) {
            const std::size_t end = std::min(p + 2 * width, parts);
            std::inplace_merge(begin + static_cast<std::ptrdiff_t>(bounds[p]),
                               begin + static_cast<std::ptrdiff_t>(bounds[p + width]),
                               begin + static_cast<std::ptrdiff_t>(bounds[end]), less);
        }
}

}  // namespace vessaro
