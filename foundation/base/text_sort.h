#pragma once
// Sorting items by a text key in byte order, as std::sort with the key's
// operator< would, for keys that share long beginnings (the paths of one
// build): a three-way radix quicksort compares each byte of a shared
// beginning once per partition rather than once per comparison.

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

namespace vessaro {

namespace text_sort_detail {

// The byte at depth, or -1 past the end (a text sorts before its extensions).
inline int ByteAt(std::string_view text, std::size_t depth) {
    return depth < text.size() ? static_cast<unsigned char>(text[depth]) : -1;
}

template <class Item, class Key>
void Sort(Item* items, std::size_t count, std::size_t depth, const Key& key, int nesting) {
    while (count > 1) {
        // Few items, or a nesting that input could drive deep: compare the
        // rest of the texts.
        if (count < 12 || nesting > 48) {
            std::sort(items, items + count, [&](const Item& a, const Item& b) {
                const std::string_view x = key(a), y = key(b);
                return x.substr(std::min(depth, x.size())) < y.substr(std::min(depth, y.size()));
            });
            return;
        }
        const int first = ByteAt(key(items[0]), depth);
        const int middle = ByteAt(key(items[count / 2]), depth);
        const int last = ByteAt(key(items[count - 1]), depth);
        const int pivot = std::max(std::min(first, middle), std::min(std::max(first, middle), last));
        // [0, less) below the pivot's byte, [less, more) at it, [more, count) above.
        std::size_t less = 0, i = 0, more = count;
        while (i < more) {
            const int byte = ByteAt(key(items[i]), depth);
            if (byte < pivot)
                std::swap(items[less++], items[i++]);
            else if (byte > pivot)
                std::swap(items[i], items[--more]);
            else
                ++i;
        }
        Sort(items, less, depth, key, nesting + 1);
        Sort(items + more, count - more, depth, key, nesting + 1);
        // Texts that ended here are equal.
        if (pivot < 0) return;
        items += less;
        count = more - less;
        ++depth;
    }
}

}  // namespace text_sort_detail

// Sorts the items by key(item), a std::string_view, in byte order (as
// std::string_view's operator< orders them). Items of equal keys keep no
// particular order.
template <class Item, class Key>
void SortByText(Item* items, std::size_t count, const Key& key) {
    text_sort_detail::Sort(items, count, 0, key, 0);
}

}  // namespace vessaro
