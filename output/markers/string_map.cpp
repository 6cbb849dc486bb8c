// The lookup map of the text generator.

#include "output/markers/string_map.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"

namespace vessaro {

// Keeps names with their texts in a vector that is searched by halving and put in order only when
// needed. SetValue and Lookup both go through IndexOf, which sorts first if an added name has left
// the list unsorted. An index is therefore good only until the next name is added.
void TL1StringMap::EnsureSorted() {
    if (sorted_) return;
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const auto& a, const auto& b) { return AnsiCompareText(a.first, b.first) < 0; });
    sorted_ = true;
}

int TL1StringMap::IndexOf(std::string_view name) {
    EnsureSorted();
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), name, [](const auto& entry, std::string_view n) {
        return AnsiCompareText(entry.first, n) < 0;
    });
    if (it == entries_.end() || AnsiCompareText(it->first, name) != 0) return -1;
    return static_cast<int>(it - entries_.begin());
}

bool TL1StringMap::SetValue(std::string_view name, std::string_view value) {
    const int index = IndexOf(name);
    if (index >= 0) {
        // The name stays as it was first written, so the order holds and sorted_ need not change.
        entries_[static_cast<size_t>(index)].second = value;
        return false;
    }
    entries_.emplace_back(name, value);
    sorted_ = false;
    return true;
}

bool TL1StringMap::Lookup(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) return false;
    // A copy, so it outlasts later changes to the entries. A look-up that fails leaves the former
    // text in place.
    found_ = entries_[static_cast<size_t>(index)].second;
    return true;
}

}  // namespace vessaro
