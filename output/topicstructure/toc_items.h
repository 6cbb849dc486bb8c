#pragma once
// The items of the contents trees: plain items, collections, books, topic
// links, topic-file links, link generators and topics.

#include <string>
#include <utility>
#include <vector>

#include "output/topicstructure/toc_interfaces.h"

namespace vessaro {

class TSGML_element;
class TQ4RTOC_Indexes;

// Implements the item operations for a class deriving from one of the item
// interfaces.
template <class Interface>
class TQ4RTOC_ItemBase : public TInterfacedObject, public virtual Interface {
public:
    std::string GetTitle() override { return title_; }
    std::string GetID() override { return id_; }
    IQ4RTOC* GetTOC() override { return toc_; }
    void SetTitle(const std::string& title) override { title_ = title; }
    void SetID(const std::string& id) override { id_ = id; }
    IQ4RTOC_ItemCollection* GetParent() override { return parent_; }
    void GenerateLinks(IQ4RTocLinkGeneratorArgs*) override {}
    // GetTitle and GetID without a copy.
    const std::string& Title() const { return title_; }
    const std::string& ID() const { return id_; }

protected:
    // The structure is required; a parent must belong to the same one.
    TQ4RTOC_ItemBase(IQ4RTOC* toc, IQ4RTOC_ItemCollection* parent);

private:
    std::string title_;
    std::string id_;
    IQ4RTOC_ItemCollection* parent_;
    IQ4RTOC* toc_;
};

template <class Interface>
class TQ4RTOC_CollectionBase : public TQ4RTOC_ItemBase<Interface> {
public:
    IntfPtr<IQ4RTOC_Item> GetItem(int index) override;
    std::string GetKey(int index) override;
    int GetCount() override { return static_cast<int>(items_.size()); }
    void AddItem(const std::string& key, IntfPtr<IQ4RTOC_Item> item) override;
    IntfPtr<IQ4RTOC_TopicBook> AddBook(const std::string& title) override;
    IntfPtr<IQ4RTOC_TopicLink> AddTopicLink(const std::string& title, const std::string& id) override;
    // Every child's, in order.
    void GenerateLinks(IQ4RTocLinkGeneratorArgs* args) override;

protected:
    using TQ4RTOC_ItemBase<Interface>::TQ4RTOC_ItemBase;

private:
    std::vector<std::pair<std::string, IntfPtr<IQ4RTOC_Item>>> items_;
};

// A topic file's root collection; its kind is never asked.
class TQ4RTOC_ItemCollection final : public TQ4RTOC_CollectionBase<IQ4RTOC_ItemCollection> {
public:
    TQ4RTOC_ItemCollection(IQ4RTOC* toc, IQ4RTOC_ItemCollection* parent) : TQ4RTOC_CollectionBase(toc, parent) {}
    std::uint8_t GetKind() override;
};

class TQ4RTOC_TopicLink final : public TQ4RTOC_ItemBase<IQ4RTOC_TopicLink> {
public:
    TQ4RTOC_TopicLink(IQ4RTOC* toc, IQ4RTOC_ItemCollection* parent) : TQ4RTOC_ItemBase(toc, parent) {}
    std::uint8_t GetKind() override { return kTOCItemTopicLink; }
};

class TQ4RTOC_TopicBook final : public TQ4RTOC_CollectionBase<IQ4RTOC_TopicBook> {
public:
    TQ4RTOC_TopicBook(IQ4RTOC* toc, IQ4RTOC_ItemCollection* parent);
    std::uint8_t GetKind() override { return kTOCItemTopicBook; }
    bool HasLink() override { return !link_->GetID().empty(); }
    IntfPtr<IQ4RTOC_TopicLink> GetLink() override { return link_; }

private:
    IntfPtr<IQ4RTOC_TopicLink> link_;
};

class TQ4RTOC_TopicFileLink final : public TQ4RTOC_ItemBase<IQ4RTOC_TopicFileLink> {
public:
    TQ4RTOC_TopicFileLink(IQ4RTOC* toc, IQ4RTOC_ItemCollection* parent) : TQ4RTOC_ItemBase(toc, parent) {}
    std::uint8_t GetKind() override { return kTOCItemTopicFileLink; }
    std::string GetTopicFileName() override { return topicFileName_; }
    void SetTopicFileName(const std::string& name) override { topicFileName_ = name; }

private:
    std::string topicFileName_;
};

// Filled by the generator its ID names (toc_link_generator.h); its own
// children are not expanded further.
class TQ4RTOC_TOCLinkGenerator final : public TQ4RTOC_CollectionBase<IQ4RTOC_TOCLinkGenerator> {
public:
    TQ4RTOC_TOCLinkGenerator(IQ4RTOC* toc, IQ4RTOC_ItemCollection* parent) : TQ4RTOC_CollectionBase(toc, parent) {}
    std::uint8_t GetKind() override { return kTOCItemLinkGenerator; }
    void GenerateLinks(IQ4RTocLinkGeneratorArgs* args) override;
};

// What a topic's element says that goes into the structure's shared parts:
// read apart from them (on a work thread) and added on the calling thread.
struct TQ4RTOC_TopicKeywordsRead {
    bool helpContextInvalid = false;
    std::string helpContextText;  // when invalid, for the warning
    std::vector<std::string> aKeywords;
    std::vector<std::string> kKeywords;
    // The keywords made for those texts ahead (PrepareKeywordsRead), one per
    // text in order, each in the topic's own index already; nil for a text
    // the own index held before. Empty when none were made.
    std::vector<IntfPtr<IQ4RTOC_Keyword>> aMade;
    std::vector<IntfPtr<IQ4RTOC_Keyword>> kMade;
};

class TQ4RTOC_Topic final : public TQ4RTOC_ItemBase<IQ4RTOC_Topic> {
public:
    TQ4RTOC_Topic(IQ4RTOC* toc, IQ4RTOC_ItemCollection* parent) : TQ4RTOC_ItemBase(toc, parent) {}
    ~TQ4RTOC_Topic() override;
    std::uint8_t GetKind() override { return kTOCItemTopic; }
    std::int32_t GetMapNumber() override { return mapNumber_; }
    void SetMapNumber(std::int32_t number) override { mapNumber_ = number; }
    std::int32_t GetHelpContext() override { return helpContext_; }
    bool HasRelatedTopics() override;
    IntfPtr<IQ4RTOC_Keyword> AddKeyword(const std::string& indexName, const std::string& text) override;
    void CollectRelatedTopics(TQ4RTOC_TopicList& list) override;
    IntfPtr<IQ4RTOC_Index> FindOwnIndex(const std::string& name) override;

    // Title, help context and keywords from the topic's element.
    void ReadFromElement(const TSGML_element& element);
    // The same in two halves: the title and help context, with what the
    // keywords and the warning need, touching nothing the topic shares
    // with the structure; then the warning and the keywords, in the order
    // ReadFromElement gives them.
    void ReadFromElement(const TSGML_element& element, TQ4RTOC_TopicKeywordsRead& read);
    void AddKeywordsRead(const TQ4RTOC_TopicKeywordsRead& read);
    // AddKeywordsRead in two halves: the warning, then the keywords.
    void WarnOfKeywordsRead(const TQ4RTOC_TopicKeywordsRead& read);
    void AddKeywordsReadQuietly(const TQ4RTOC_TopicKeywordsRead& read);
    // What the first half sets besides the title, from a stored form.
    void RestoreHelpContext(std::int32_t helpContext) { helpContext_ = helpContext; }
    void RestoreOwnIndexes(const TQ4RTOC_TopicKeywordsRead& read);
    // Makes the keywords of read and puts them in the topic's own indexes,
    // on the thread that read the topic apart, touching nothing the topic
    // shares: AddKeywordsReadQuietly then only finds them in the
    // structure's indexes (taking the structure's keyword in place of one
    // made here when the structure has that text already).
    void PrepareKeywordsRead(TQ4RTOC_TopicKeywordsRead& read);

private:
    IQ4RTOC_Indexes& OwnIndexes();
    // Through the structure's index of that name and the topic's own, in
    // order; made, when not empty, the keywords made ahead for the texts.
    void AddStandardKeywords(const std::string& indexName, const std::vector<std::string>& texts,
                             const std::vector<IntfPtr<IQ4RTOC_Keyword>>& made = {});

    std::int32_t helpContext_ = 0;
    std::int32_t mapNumber_ = 0;
    IntfPtr<IQ4RTOC_Indexes> ownIndexes_;
};

}  // namespace vessaro
