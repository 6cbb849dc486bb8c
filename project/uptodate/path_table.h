#pragma once
// A table of paths with a value each, for the tens of thousands of paths a
// build notes: the paths' text is kept in a few large blocks and found
// through one flat array of slots, so that a note costs no allocation and a
// look-up few cache misses. Paths and values stay in the order first added;
// a path's text stays where it is for the table's life.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace vessaro {

template <typename Value>
class PathTable {
public:
    struct Item {
        std::string_view path;  // in the table's blocks
        Value value;
    };

    std::size_t Size() const { return items_.size(); }
    void Reserve(std::size_t count) {
        items_.reserve(count);
        if (count * 2 > slots_.size()) Rehash(count * 2);
    }
    // The item of the path, or null.
    Item* Find(std::string_view path) {
        if (slots_.empty()) return nullptr;
        const std::uint64_t hash = Hash(path);
        for (std::size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
            const Slot slot = slots_[at];
            if (slot.index == 0) return nullptr;
            if (slot.tag == Tag(hash) && items_[slot.index - 1].path == path) return &items_[slot.index - 1];
        }
    }
    const Item* Find(std::string_view path) const { return const_cast<PathTable*>(this)->Find(path); }
    // The item of the path, added with value when there was none (then
    // added is true). The reference holds until the next add.
    Item& Add(std::string_view path, Value value, bool& added) {
        if ((items_.size() + 1) * 2 > slots_.size()) Rehash(std::max<std::size_t>(64, slots_.size() * 2));
        const std::uint64_t hash = Hash(path);
        std::size_t at = hash & (slots_.size() - 1);
        for (;; at = (at + 1) & (slots_.size() - 1)) {
            const Slot slot = slots_[at];
            if (slot.index == 0) break;
            if (slot.tag == Tag(hash) && items_[slot.index - 1].path == path) {
                added = false;
                return items_[slot.index - 1];
            }
        }
        added = true;
        items_.push_back({Keep(path), std::move(value)});
        slots_[at] = {static_cast<std::uint32_t>(items_.size()), Tag(hash)};
        return items_.back();
    }
    std::vector<Item>& Items() { return items_; }
    const std::vector<Item>& Items() const { return items_; }

private:
    struct Slot {
        std::uint32_t index = 0;  // in items_, plus one; 0 for an empty slot
        std::uint32_t tag = 0;    // the hash's upper half
    };
    static std::uint64_t Hash(std::string_view path) { return std::hash<std::string_view>{}(path); }
    static std::uint32_t Tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

    void Rehash(std::size_t wanted) {
        std::size_t size = 64;
        while (size < wanted) size *= 2;
        slots_.assign(size, Slot{});
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const std::uint64_t hash = Hash(items_[i].path);
            std::size_t at = hash & (size - 1);
            while (slots_[at].index != 0) at = (at + 1) & (size - 1);
            slots_[at] = {static_cast<std::uint32_t>(i + 1), Tag(hash)};
        }
    }

    // The text copied into the current block, a new one when it is full.
    std::string_view Keep(std::string_view path) {
        if (path.empty()) return {};
        if (path.size() > blockLeft_) {
            const std::size_t size = std::max(kBlockBytes, path.size());
            blocks_.push_back(std::unique_ptr<char[]>(new char[size]));
            blockAt_ = blocks_.back().get();
            blockLeft_ = size;
        }
        std::memcpy(blockAt_, path.data(), path.size());
        const std::string_view kept(blockAt_, path.size());
        blockAt_ += path.size();
        blockLeft_ -= path.size();
        return kept;
    }

    static constexpr std::size_t kBlockBytes = 256 * 1024;
    std::vector<Item> items_;
    std::vector<Slot> slots_;  // a power of two, at most half full
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* blockAt_ = nullptr;
    std::size_t blockLeft_ = 0;
};

}  // namespace vessaro
