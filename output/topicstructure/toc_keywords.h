#pragma once
// Keywords and keyword indexes of the topic structure and of its topics.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "output/topicstructure/toc_interfaces.h"

namespace vessaro {

class TQ4RTOC_Keyword final : public TInterfacedObject, public IQ4RTOC_Keyword {
public:
    explicit TQ4RTOC_Keyword(std::string text) : text_(std::move(text)) {}
    const std::string& GetText() override { return text_; }
    int GetTopicCount() override { return static_cast<int>(topics_.size()); }
    IQ4RTOC_Topic* GetTopic(int index) override;
    bool HasOtherTopic(IQ4RTOC_Topic* topic) override;
    void AddOtherTopicsTo(IQ4RTOC_Topic* topic, TQ4RTOC_TopicList& list,
                          std::unordered_set<IQ4RTOC_Topic*>& held) override;
    void AddTopic(IQ4RTOC_Topic* topic) override { topics_.push_back(topic); }
    // Room for that many topics, made now (by the thread making the keyword).
    void ReserveTopics(std::size_t count) { topics_.reserve(count); }

private:
    std::string text_;
    std::vector<IQ4RTOC_Topic*> topics_;
};

// Keyword texts as keys that ignore ANSI case, hashed without an
// upper-cased copy.
struct KeywordTextHash {
    std::size_t operator()(std::string_view text) const;
};

// Keywords looked up through a hash on their text ignoring ANSI case and
// listed sorted, ignoring case, once asked for.
class TQ4RTOC_Index final : public TInterfacedObject, public IQ4RTOC_Index {
public:
    explicit TQ4RTOC_Index(std::string name) : name_(std::move(name)) {}
    std::string GetName() override { return name_; }
    const std::string& Name() const { return name_; }
    int GetKeywordCount() override { return static_cast<int>(keywords_.size()); }
    IntfPtr<IQ4RTOC_Keyword> GetKeyword(int index) override;
    bool IsStandard() override { return name_ == "A" || name_ == "K"; }
    void CollectRelatedTopics(IQ4RTOC_Topic* topic, TQ4RTOC_TopicList& list) override;
    bool HasRelatedTopics(IQ4RTOC_Topic* topic) override;
    IntfPtr<IQ4RTOC_Keyword> CreateKeyword(const std::string& text) override;
    IntfPtr<IQ4RTOC_Keyword> FindOrCreateKeyword(const std::string& text) override;
    IntfPtr<IQ4RTOC_Keyword> FindKeyword(const std::string& text) override;
    bool AddKeyword(IntfPtr<IQ4RTOC_Keyword> keyword) override;
    IntfPtr<IQ4RTOC_Keyword> FindOrAdoptKeyword(IntfPtr<IQ4RTOC_Keyword> keyword) override;
    void ReplaceKeyword(IQ4RTOC_Keyword* held, IntfPtr<IQ4RTOC_Keyword> by) override;

    // The same with a set of the topics the list holds already.
    void CollectRelatedTopics(IQ4RTOC_Topic* topic, TQ4RTOC_TopicList& list,
                              std::unordered_set<IQ4RTOC_Topic*>& held);
    // The keywords as they stand, unsorted unless they were asked for by
    // number before (the order of adding when the same files were added).
    const std::vector<IntfPtr<IQ4RTOC_Keyword>>& KeywordsAsTheyStand() const { return keywords_; }
    // FindOrCreateKeyword without a count taken.
    IQ4RTOC_Keyword& KeywordOf(const std::string& text);

private:
    void Sort();
    // The keyword of the text, nil when none.
    IQ4RTOC_Keyword* Find(std::string_view text) const;

    std::string name_;
    std::vector<IntfPtr<IQ4RTOC_Keyword>> keywords_;
    // Up to kFewKeywords keywords are looked up one after another; beyond,
    // through an open-addressed table of the keywords with the hashes of
    // their texts (a structure's index holds tens of thousands: a look-up
    // touches one slot before the one keyword it compares).
    static constexpr size_t kFewKeywords = 8;
    struct Slot {
        IQ4RTOC_Keyword* keyword = nullptr;  // nil: free
        std::size_t hash = 0;
    };
    // The slot holding the text's keyword, or the free one where it goes.
    std::size_t SlotOf(std::string_view text, std::size_t hash) const;
    // Doubles the table, or makes it of the keywords held.
    void Grow();
    // Empty while the keywords are few (each topic has an index or two of
    // its own); else a power of two in size, at most half full.
    std::vector<Slot> slots_;
    bool sorted_ = true;
};

class TQ4RTOC_Indexes final : public TInterfacedObject, public IQ4RTOC_Indexes {
public:
    IntfPtr<IQ4RTOC_Index> GetIndex(int index) override;
    int GetCount() override { return static_cast<int>(indexes_.size()); }
    IntfPtr<IQ4RTOC_Index> FindIndex(const std::string& name) override;
    IntfPtr<IQ4RTOC_Index> FindOrCreateIndex(const std::string& name) override;
    void CollectRelatedTopics(IQ4RTOC_Topic* topic, TQ4RTOC_TopicList& list) override;

private:
    std::vector<IntfPtr<TQ4RTOC_Index>> indexes_;
};

}  // namespace vessaro
