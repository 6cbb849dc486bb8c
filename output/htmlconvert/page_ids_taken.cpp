// The page ids the topic files whose pages stand took, in a table of open
// slots viewing the memo's lines.

#include "output/htmlconvert/page_ids_taken.h"

#include <functional>

namespace vessaro {

std::size_t PageIDsTaken::SlotOf(std::string_view id) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = std::hash<std::string_view>()(id) & mask;; at = (at + 1) & mask)
        if (!slots_[at].data() || slots_[at] == id) return at;
}

void PageIDsTaken::Add(std::string_view id) {
    if (!id.data()) id = std::string_view("", 0);
    if (2 * (count_ + 1) > slots_.size()) {
        std::vector<std::string_view> before;
        before.swap(slots_);
        slots_.assign(before.empty() ? 1024 : 2 * before.size(), std::string_view());
        for (const std::string_view taken : before)
            if (taken.data()) slots_[SlotOf(taken)] = taken;
    }
    std::string_view& slot = slots_[SlotOf(id)];
    if (!slot.data()) {
        slot = id;
        ++count_;
    }
}

bool PageIDsTaken::Contains(std::string_view id) const {
    return !slots_.empty() && slots_[SlotOf(id)].data();
}

}  // namespace vessaro
