#pragma once
// A row of values whose entries change one at a time, answering the largest
// of its first entries in logarithmic time (a maximum segment tree).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace vessaro {

class TPrefixMaximum {
public:
    static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::min();

    explicit TPrefixMaximum(const std::vector<std::int64_t>& values) {
        while (size_ < values.size()) size_ *= 2;
        tree_.assign(2 * size_, kNone);
        std::copy(values.begin(), values.end(), tree_.begin() + static_cast<std::ptrdiff_t>(size_));
        for (std::size_t i = size_ - 1; i >= 1; --i) tree_[i] = std::max(tree_[2 * i], tree_[2 * i + 1]);
    }

    void Set(std::size_t index, std::int64_t value) {
        std::size_t i = index + size_;
        tree_[i] = value;
        for (i /= 2; i >= 1; i /= 2) tree_[i] = std::max(tree_[2 * i], tree_[2 * i + 1]);
    }

    // The largest of the first count values; kNone when count is 0.
    std::int64_t MaxOfFirst(std::size_t count) const {
        std::int64_t result = kNone;
        for (std::size_t low = size_, high = size_ + count; low < high; low /= 2, high /= 2) {
            if (low & 1) result = std::max(result, tree_[low++]);
            if (high & 1) result = std::max(result, tree_[--high]);
        }
        return result;
    }

private:
    std::size_t size_ = 1;
    std::vector<std::int64_t> tree_;
};

}  // namespace vessaro
