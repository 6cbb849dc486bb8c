// The topics of a structure by id, ignoring ASCII case.

#include "output/topicstructure/topic_id_index.h"

#include <algorithm>

namespace vessaro {

namespace {

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

// FNV-1a over the upper-cased bytes.
std::uint64_t HashIgnoringCase(std::string_view id) {
    std::uint64_t hash = 14695981039346656037ull;
    // Hashes through the same AsciiUpper that SameIgnoringCase compares with, so "Intro" and
    // "INTRO" start at the same slot; folding differently in one of them would let duplicates in.
    for (const char c : id) {
        hash ^= static_cast<unsigned char>(AsciiUpper(c));
        hash *= 1099511628211ull;
    }
    // The low bits pick the slot: fold the high ones in.
    return hash ^ (hash >> 29);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

std::uint32_t TagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

}  // namespace

// The slot holding the id, or the free slot where it goes.
std::size_t TopicIDIndex::SlotOf(std::string_view id, std::uint64_t hash) const {
    // Needs a non-empty table: with no slots the mask would wrap to all ones. Add grows first and
    // Find returns early for this reason.
    const std::size_t mask = slots_.size() - 1;
    const std::uint32_t tag = TagOf(hash);
    // Linear probing, wrapping from the last slot to 0. It ends because at least half the slots
    // are free.
    for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.entry == 0) return i;
        if (slot.tag == tag && SameIgnoringCase(entries_[slot.entry - 1].id, id)) return i;
    }
}

void TopicIDIndex::Grow() {
    std::vector<Slot> slots(slots_.empty() ? 64 : slots_.size() * 2);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        // The stored hash saves reading the ids again, and as the entries' ids already differ, the
        // first free slot will do.
        std::size_t i = static_cast<std::size_t>(entries_[e].hash) & mask;
        while (slots[i].entry != 0) i = (i + 1) & mask;
        slots[i] = {static_cast<std::uint32_t>(e + 1), TagOf(entries_[e].hash)};
    }
    slots_ = std::move(slots);
}

bool TopicIDIndex::Add(std::string_view id, IntfPtr<IQ4RTOC_Topic> topic) {
    // Must come before SlotOf, as growing replaces the slots that the reference below points into.
    // With 64 slots the 33rd entry doubles them (33 * 2 = 66 > 64).
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
    const std::uint64_t hash = HashIgnoringCase(id);
    Slot& slot = slots_[SlotOf(id, hash)];
    if (slot.entry != 0) return false;
    constexpr std::size_t kBlock = 64 << 10;
    // An id longer than 65536 bytes gets a block of its own size.
    if (idTexts_.empty() || idTexts_.back().capacity() - idTexts_.back().size() < id.size())
        idTexts_.emplace_back().reserve(std::max(kBlock, id.size()));
    std::string& block = idTexts_.back();
    const std::size_t at = block.size();
    block += id;
    // The view is of the block's copy, so the caller's text may go after the call.
    entries_.push_back({std::string_view(block.data() + at, id.size()), hash, std::move(topic)});
    // Taken after the push, the size is the new entry's index plus one.
    slot = {static_cast<std::uint32_t>(entries_.size()), TagOf(hash)};
    return true;
}

IQ4RTOC_Topic* TopicIDIndex::Find(std::string_view id) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[SlotOf(id, HashIgnoringCase(id))];
    return slot.entry == 0 ? nullptr : entries_[slot.entry - 1].topic.get();
}

}  // namespace vessaro
