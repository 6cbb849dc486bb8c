#pragma once
// The page ids taken by the topic files whose pages stand as the last build
// wrote them, looked up by the files converted after them: viewed where the
// memo's entries hold them (no copy of each), in a table of open slots.

#include <cstddef>
#include <string_view>
#include <vector>

namespace vessaro {

class PageIDsTaken {
public:
    // id must outlive the table.
    void Add(std::string_view id);
    bool Contains(std::string_view id) const;

private:
    std::size_t SlotOf(std::string_view id) const;

    std::vector<std::string_view> slots_;  // free ones view nothing (no data)
    std::size_t count_ = 0;
};

}  // namespace vessaro
