#pragma once
// The topics of a structure by id, ignoring ASCII case: the links of every
// page ask it, so a look-up builds no upper-cased copy of the id and touches
// one slot of an open-addressed table before the one entry it compares.
// The ids are copied into large blocks, not a heap block each.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "output/topicstructure/toc_interfaces.h"

namespace vessaro {

class TopicIDIndex {
public:
    TopicIDIndex() = default;
    // Moved, never copied: the entries view their ids' blocks.
    TopicIDIndex(TopicIDIndex&&) = default;
    TopicIDIndex& operator=(TopicIDIndex&&) = default;
    TopicIDIndex(const TopicIDIndex&) = delete;
    TopicIDIndex& operator=(const TopicIDIndex&) = delete;

    // Adds the topic under its id; false (and nothing added) when a topic of
    // that id, ignoring ASCII case, is there already.
    bool Add(std::string_view id, IntfPtr<IQ4RTOC_Topic> topic);
    // Nil when none; the topic is held by the index.
    IQ4RTOC_Topic* Find(std::string_view id) const;
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::string_view id;  // in idTexts_
        std::uint64_t hash;
        IntfPtr<IQ4RTOC_Topic> topic;
    };
    // The entry's number plus one (0: a free slot) and the hash's high half,
    // which rules out most other ids without reading their entries.
    struct Slot {
        std::uint32_t entry = 0;
        std::uint32_t tag = 0;
    };

    std::size_t SlotOf(std::string_view id, std::uint64_t hash) const;
    void Grow();

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;  // a power of two in size, at most half full
    // Filled to their capacity, never grown: the entries' views stay valid.
    std::deque<std::string> idTexts_;
};

}  // namespace vessaro
