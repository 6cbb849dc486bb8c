// Keywords and keyword indexes of the topic structure and of its topics.

#include "output/topicstructure/toc_keywords.h"

#include <algorithm>
#include <cstdint>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"

namespace vessaro {

namespace {
// Keeps keywords findable by their text, ANSI case ignored, and collects the topics that share
// them. An index owns its keywords in one list; while they are few a look-up walks that list, and
// from the ninth on it goes through an open-addressed table of plain pointers to the same
// keywords. Adding clears the sorted flag, and the list is sorted when a keyword is next asked for
// by number. Related topics are gathered from index to keyword to topic, with a set of the topics
// already held passed along so that none is listed twice.
constexpr const char* kUnit = "Q4R_TOC_Imp";
}

// Texts that differ only in case must hash alike, since SlotOf compares the hashes before it calls
// AnsiSameText; otherwise "Open" and "OPEN" could both be added.
std::size_t KeywordTextHash::operator()(std::string_view text) const {
    // FNV-1a over the upper-cased bytes.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(AnsiUpperChar(c));
        hash *= 1099511628211ull;
    }
    // The table picks a slot by the low bits alone, so high bits are folded into them.
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}


IQ4RTOC_Topic* TQ4RTOC_Keyword::GetTopic(int index) {
    QS_ASSERT(index >= 0 && index < GetTopicCount(), kUnit);
    return topics_[static_cast<std::size_t>(index)];
}

// A topic entered twice under the keyword is still not related to itself.
bool TQ4RTOC_Keyword::HasOtherTopic(IQ4RTOC_Topic* topic) {
    return std::any_of(topics_.begin(), topics_.end(), [topic](IQ4RTOC_Topic* t) { return t != topic; });
}

void TQ4RTOC_Keyword::AddOtherTopicsTo(IQ4RTOC_Topic* topic, TQ4RTOC_TopicList& list,
                                       std::unordered_set<IQ4RTOC_Topic*>& held) {
    for (IQ4RTOC_Topic* other : topics_)
        if (other != topic && held.insert(other).second) list.emplace_back(other);
}

// Numbers follow the sorted order, so a keyword added later can shift the numbers of others.
IntfPtr<IQ4RTOC_Keyword> TQ4RTOC_Index::GetKeyword(int index) {
    QS_ASSERT(index >= 0 && index < GetKeywordCount(), kUnit);
    Sort();
    return keywords_[static_cast<std::size_t>(index)];
}

void TQ4RTOC_Index::Sort() {
    if (sorted_) return;
    // Only the list is reordered; the table holds pointers, not positions, and stays valid.
    std::stable_sort(keywords_.begin(), keywords_.end(), [](const auto& a, const auto& b) {
        return AnsiCompareText(a->GetText(), b->GetText()) < 0;
    });
    sorted_ = true;
}

void TQ4RTOC_Index::CollectRelatedTopics(IQ4RTOC_Topic* topic, TQ4RTOC_TopicList& list) {
    std::unordered_set<IQ4RTOC_Topic*> held;
    // Topics in the list on entry count as held, so several calls can fill one list without
    // repeats.
    for (const auto& t : list) held.insert(t.get());
    CollectRelatedTopics(topic, list, held);
}

void TQ4RTOC_Index::CollectRelatedTopics(IQ4RTOC_Topic* topic, TQ4RTOC_TopicList& list,
                                         std::unordered_set<IQ4RTOC_Topic*>& held) {
    for (const auto& keyword : keywords_) keyword->AddOtherTopicsTo(topic, list, held);
}

bool TQ4RTOC_Index::HasRelatedTopics(IQ4RTOC_Topic* topic) {
    return std::any_of(keywords_.begin(), keywords_.end(),
                       [topic](const auto& keyword) { return keyword->HasOtherTopic(topic); });
}

IntfPtr<IQ4RTOC_Keyword> TQ4RTOC_Index::CreateKeyword(const std::string& text) {
    return IntfPtr<IQ4RTOC_Keyword>(new TQ4RTOC_Keyword(text));
}

IntfPtr<IQ4RTOC_Keyword> TQ4RTOC_Index::FindOrCreateKeyword(const std::string& text) {
    return IntfPtr<IQ4RTOC_Keyword>(&KeywordOf(text));
}

IQ4RTOC_Keyword& TQ4RTOC_Index::KeywordOf(const std::string& text) {
    if (slots_.empty()) {
        if (IQ4RTOC_Keyword* found = Find(text)) return *found;
        // AddKeyword builds the table when this is the ninth keyword. The reference returned stays
        // good because keywords_ holds the keyword.
        IntfPtr<IQ4RTOC_Keyword> keyword = CreateKeyword(text);
        AddKeyword(keyword);
        return *keyword;
    }
    // The text is hashed once, found or added.
    if ((keywords_.size() + 1) * 2 > slots_.size()) Grow();
    const std::size_t hash = KeywordTextHash{}(text);
    // Taken after Grow, which replaces slots_ and would leave this reference dangling.
    Slot& slot = slots_[SlotOf(text, hash)];
    if (slot.keyword) return *slot.keyword;
    IntfPtr<IQ4RTOC_Keyword> keyword = CreateKeyword(text);
    keywords_.push_back(keyword);
    sorted_ = false;
    slot = {keyword.get(), hash};
    return *keyword;
}

// Probes linearly from the hash's low bits: with 32 slots, a hash of 63 starts at slot 31 and goes
// on to 0. Only a match or a free slot ends the loop, so the table must never be full.
std::size_t TQ4RTOC_Index::SlotOf(std::string_view text, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (!slot.keyword) return i;
        if (slot.hash == hash && AnsiSameText(slot.keyword->GetText(), text)) return i;
    }
}

void TQ4RTOC_Index::Grow() {
    std::vector<Slot> before = std::move(slots_);
    // Starts at 32 slots: 16 keywords fill half of them, and for the 17th (16 + 1) * 2 = 34
    // exceeds 32, so the size becomes 64. The mask needs a power of two.
    slots_.assign(before.empty() ? 4 * kFewKeywords : 2 * before.size(), Slot{});
    const std::size_t mask = slots_.size() - 1;
    // No texts are compared here, as the keywords held already differ from each other.
    auto place = [&](const Slot& slot) {
        std::size_t i = slot.hash & mask;
        while (slots_[i].keyword) i = (i + 1) & mask;
        slots_[i] = slot;
    };
    if (before.empty()) {
        for (const IntfPtr<IQ4RTOC_Keyword>& keyword : keywords_)
            place({keyword.get(), KeywordTextHash{}(keyword->GetText())});
        return;
    }
    // The stored hashes serve again, but each position is worked out anew under the wider mask.
    for (const Slot& slot : before)
        if (slot.keyword) place(slot);
}

IQ4RTOC_Keyword* TQ4RTOC_Index::Find(std::string_view text) const {
    if (slots_.empty()) {
        for (const IntfPtr<IQ4RTOC_Keyword>& keyword : keywords_)
            if (AnsiSameText(keyword->GetText(), text)) return keyword.get();
        return nullptr;
    }
    return slots_[SlotOf(text, KeywordTextHash{}(text))].keyword;
}

IntfPtr<IQ4RTOC_Keyword> TQ4RTOC_Index::FindKeyword(const std::string& text) {
    return IntfPtr<IQ4RTOC_Keyword>(Find(text));
}

bool TQ4RTOC_Index::AddKeyword(IntfPtr<IQ4RTOC_Keyword> keyword) {
    QS_ASSERT(keyword, kUnit);
    // The keyword keeps its text while keywords_ holds it.
    const std::string_view text = keyword->GetText();
    if (slots_.empty() && keywords_.size() < kFewKeywords) {
        // A topic's own index holds a keyword or two: a table for it cost
        // more than the search.
        if (Find(text)) return false;
        keywords_.push_back(std::move(keyword));
    } else {
        if ((keywords_.size() + 1) * 2 > slots_.size()) Grow();
        const std::size_t hash = KeywordTextHash{}(text);
        Slot& slot = slots_[SlotOf(text, hash)];
        if (slot.keyword) return false;
        // Read before the move below empties keyword.
        IQ4RTOC_Keyword* added = keyword.get();
        keywords_.push_back(std::move(keyword));
        slot = {added, hash};
    }
    sorted_ = false;
    return true;
}

// The result is the keyword that counts from now on: the one already held for that text, or else
// the one passed in.
IntfPtr<IQ4RTOC_Keyword> TQ4RTOC_Index::FindOrAdoptKeyword(IntfPtr<IQ4RTOC_Keyword> keyword) {
    QS_ASSERT(keyword, kUnit);
    const std::string_view text = keyword->GetText();
    if (slots_.empty()) {
        if (IQ4RTOC_Keyword* found = Find(text)) return IntfPtr<IQ4RTOC_Keyword>(found);
        AddKeyword(keyword);
        return keyword;
    }
    // As KeywordOf: the text is hashed once, found or added.
    if ((keywords_.size() + 1) * 2 > slots_.size()) Grow();
    const std::size_t hash = KeywordTextHash{}(text);
    Slot& slot = slots_[SlotOf(text, hash)];
    if (slot.keyword) return IntfPtr<IQ4RTOC_Keyword>(slot.keyword);
    slot = {keyword.get(), hash};
    keywords_.push_back(keyword);
    sorted_ = false;
    return keyword;
}

// The new keyword must have the old one's text, case ignored, because the slot keeps its hash and
// the sorted flag is not cleared. If held is not in the index, nothing changes.
void TQ4RTOC_Index::ReplaceKeyword(IQ4RTOC_Keyword* held, IntfPtr<IQ4RTOC_Keyword> by) {
    QS_ASSERT(by, kUnit);
    // The table comes first, because by is moved from when the list takes it.
    for (Slot& slot : slots_)
        if (slot.keyword == held) {
            slot.keyword = by.get();
            break;
        }
    for (IntfPtr<IQ4RTOC_Keyword>& keyword : keywords_)
        if (keyword.get() == held) {
            keyword = std::move(by);
            break;
        }
}

IntfPtr<IQ4RTOC_Index> TQ4RTOC_Indexes::GetIndex(int index) {
    QS_ASSERT(index >= 0 && index < GetCount(), kUnit);
    return indexes_[static_cast<std::size_t>(index)];
}

// Names are compared exactly, case included, unlike keyword texts.
IntfPtr<IQ4RTOC_Index> TQ4RTOC_Indexes::FindIndex(const std::string& name) {
    for (const auto& index : indexes_)
        if (index->Name() == name) return index;
    return nullptr;
}

IntfPtr<IQ4RTOC_Index> TQ4RTOC_Indexes::FindOrCreateIndex(const std::string& name) {
    if (IntfPtr<IQ4RTOC_Index> found = FindIndex(name)) return found;
    indexes_.emplace_back(new TQ4RTOC_Index(name));
    return indexes_.back();
}

void TQ4RTOC_Indexes::CollectRelatedTopics(IQ4RTOC_Topic* topic, TQ4RTOC_TopicList& list) {
    std::unordered_set<IQ4RTOC_Topic*> held;
    for (const auto& t : list) held.insert(t.get());
    // One set serves both standard indexes, so a topic related through A and K is listed once.
    for (const auto& index : indexes_)
        if (index->IsStandard()) index->CollectRelatedTopics(topic, list, held);
}

}  // namespace vessaro
