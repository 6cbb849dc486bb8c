#pragma once
// The topic structure of one output: its topic files with their topics,
// keywords and contents trees (books, links, file links, link generators),
// the keyword indexes and the look-up of topics by id.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IQ4RTOC;
class IQ4RTOC_Topic;
class IQ4RTOC_TopicFile;
class IQ4RTOC_TopicBook;
class IQ4RTOC_TopicLink;
class IQ4RTOC_ItemCollection;
class IQ4RTOC_Keyword;
class IQ4RTocLinkGeneratorArgs;
class TqsSimpleStringTokenizer;
class TqsSymbolName;

// Item kinds.
inline constexpr std::uint8_t kTOCItemTopic = 0;
inline constexpr std::uint8_t kTOCItemTopicBook = 1;
inline constexpr std::uint8_t kTOCItemTopicLink = 2;
inline constexpr std::uint8_t kTOCItemTopicFileLink = 3;
inline constexpr std::uint8_t kTOCItemLinkGenerator = 4;

using TQ4RTOC_TopicList = std::vector<IntfPtr<IQ4RTOC_Topic>>;

class IQ4RTOC_Item : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{654BB18A-CE27-4C33-978F-D1E641B31DF2}");
    virtual std::uint8_t GetKind() = 0;
    virtual std::string GetTitle() = 0;
    virtual std::string GetID() = 0;
    virtual IQ4RTOC* GetTOC() = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetID(const std::string& id) = 0;
    // Nil for a topic file's root collection.
    virtual IQ4RTOC_ItemCollection* GetParent() = 0;
    virtual void GenerateLinks(IQ4RTocLinkGeneratorArgs* args) = 0;
};

// Children as (key, item) pairs in insertion order; the key is the topic id
// for topics, the generator name for link generators, empty otherwise.
class IQ4RTOC_ItemCollection : public virtual IQ4RTOC_Item {
public:
    static constexpr TGUID IID = TGUID::Parse("{6096E8EC-956B-4E24-B383-2D802B3CD920}");
    virtual IntfPtr<IQ4RTOC_Item> GetItem(int index) = 0;
    virtual std::string GetKey(int index) = 0;
    virtual int GetCount() = 0;
    virtual void AddItem(const std::string& key, IntfPtr<IQ4RTOC_Item> item) = 0;
    virtual IntfPtr<IQ4RTOC_TopicBook> AddBook(const std::string& title) = 0;
    virtual IntfPtr<IQ4RTOC_TopicLink> AddTopicLink(const std::string& title, const std::string& id) = 0;
};

class IQ4RTOC_TopicLink : public virtual IQ4RTOC_Item {
public:
    static constexpr TGUID IID = TGUID::Parse("{680822EC-3539-4868-82C5-89BD2AD9DEA9}");
};

class IQ4RTOC_TopicBook : public virtual IQ4RTOC_ItemCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{7E1DEDDF-0856-4EEC-91EC-BC0AE17D2DBB}");
    // True when its own link's ID is not empty.
    virtual bool HasLink() = 0;
    virtual IntfPtr<IQ4RTOC_TopicLink> GetLink() = 0;
};

class IQ4RTOC_TopicFileLink : public virtual IQ4RTOC_Item {
public:
    static constexpr TGUID IID = TGUID::Parse("{DA85EA8C-9B04-435E-8D91-7E3D25E02E0A}");
    virtual std::string GetTopicFileName() = 0;
    virtual void SetTopicFileName(const std::string& name) = 0;
};

// Filled at build time by a registered link generator; its ID holds the
// generator's name.
class IQ4RTOC_TOCLinkGenerator : public virtual IQ4RTOC_ItemCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{71B49BD6-BFB5-4FB1-8A33-4E8264B0F35C}");
};

class IQ4RTOC_Index : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{CF14B909-9901-4E17-A825-AF744E79AA04}");
    virtual std::string GetName() = 0;
    virtual int GetKeywordCount() = 0;
    // In sorted order of texts, ignoring case.
    virtual IntfPtr<IQ4RTOC_Keyword> GetKeyword(int index) = 0;
    // The name is "A" or "K".
    virtual bool IsStandard() = 0;
    virtual void CollectRelatedTopics(IQ4RTOC_Topic* topic, TQ4RTOC_TopicList& list) = 0;
    virtual bool HasRelatedTopics(IQ4RTOC_Topic* topic) = 0;
    virtual IntfPtr<IQ4RTOC_Keyword> CreateKeyword(const std::string& text) = 0;
    virtual IntfPtr<IQ4RTOC_Keyword> FindOrCreateKeyword(const std::string& text) = 0;
    // Ignoring case; nil when none.
    virtual IntfPtr<IQ4RTOC_Keyword> FindKeyword(const std::string& text) = 0;
    // Adds it under its text unless a keyword of that text is present.
    virtual bool AddKeyword(IntfPtr<IQ4RTOC_Keyword> keyword) = 0;
    // The keyword of its text (ignoring case): the one present, else the
    // keyword itself, added (FindOrCreateKeyword with a keyword made
    // before).
    virtual IntfPtr<IQ4RTOC_Keyword> FindOrAdoptKeyword(IntfPtr<IQ4RTOC_Keyword> keyword) = 0;
    // Puts by (of the same text, ignoring case) where held is; nothing when
    // held is not there.
    virtual void ReplaceKeyword(IQ4RTOC_Keyword* held, IntfPtr<IQ4RTOC_Keyword> by) = 0;
};

class IQ4RTOC_Indexes : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{6CF8E0FA-757A-4BB8-8654-62BC0F867D0B}");
    virtual IntfPtr<IQ4RTOC_Index> GetIndex(int index) = 0;
    virtual int GetCount() = 0;
    // Exact name; nil when none.
    virtual IntfPtr<IQ4RTOC_Index> FindIndex(const std::string& name) = 0;
    virtual IntfPtr<IQ4RTOC_Index> FindOrCreateIndex(const std::string& name) = 0;
    // Over the standard indexes.
    virtual void CollectRelatedTopics(IQ4RTOC_Topic* topic, TQ4RTOC_TopicList& list) = 0;
};

// The topics of a keyword are held without a count: they belong to their
// topic files, which live as long as the structure.
class IQ4RTOC_Keyword : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{33FC757D-63D7-4E33-A01E-CC75699781F6}");
    // Held as long as the keyword: indexes key their keywords by it.
    virtual const std::string& GetText() = 0;
    virtual int GetTopicCount() = 0;
    virtual IQ4RTOC_Topic* GetTopic(int index) = 0;
    virtual bool HasOtherTopic(IQ4RTOC_Topic* topic) = 0;
    // Appends each listed topic other than the given one that `held` does
    // not hold yet, and records it there.
    virtual void AddOtherTopicsTo(IQ4RTOC_Topic* topic, TQ4RTOC_TopicList& list,
                                  std::unordered_set<IQ4RTOC_Topic*>& held) = 0;
    virtual void AddTopic(IQ4RTOC_Topic* topic) = 0;
};

class IQ4RTOC_Topic : public virtual IQ4RTOC_Item {
public:
    static constexpr TGUID IID = TGUID::Parse("{FEECDE81-954D-46C7-A67E-045FE2747D7B}");
    virtual std::int32_t GetMapNumber() = 0;
    virtual void SetMapNumber(std::int32_t number) = 0;
    virtual std::int32_t GetHelpContext() = 0;
    virtual bool HasRelatedTopics() = 0;
    // Adds the keyword to the structure's index of that name and to the
    // topic's own; returns the structure's keyword.
    virtual IntfPtr<IQ4RTOC_Keyword> AddKeyword(const std::string& indexName, const std::string& text) = 0;
    // Appends the topics sharing a keyword of a standard index with this one
    // that the list does not hold yet.
    virtual void CollectRelatedTopics(TQ4RTOC_TopicList& list) = 0;
    // The topic's own index of that name; nil when it has none.
    virtual IntfPtr<IQ4RTOC_Index> FindOwnIndex(const std::string& name) = 0;
};

class IQ4RTOC_TopicFile : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{4E250E8F-C90A-45CB-A810-A9C53CADB4C8}");
    virtual IQ4RTOC* GetTOC() = 0;
    virtual int GetTopicCount() = 0;
    // In sorted order of ids, ignoring case.
    virtual IntfPtr<IQ4RTOC_Topic> GetTopic(int index) = 0;
    virtual IntfPtr<IQ4RTOC_ItemCollection> GetRootCollection() = 0;
    virtual const std::vector<std::string>& GetContentsLines() = 0;
    virtual std::string GetDefaultHelpFile() = 0;
    virtual std::string GetDefaultTitle() = 0;
    virtual std::string GetDefaultWindow() = 0;
    virtual std::string GetFileName() = 0;
    // Ignoring case; nil when none.
    virtual IntfPtr<IQ4RTOC_Topic> FindTopic(std::string_view id) = 0;
};

class IQ4RTOC : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{6025BF33-D15A-4179-B210-A4F869CCBFE8}");
    virtual int GetTopicFileCount() = 0;
    // In sorted order of file names.
    virtual IntfPtr<IQ4RTOC_TopicFile> GetTopicFile(int index) = 0;
    virtual std::string GetHelpFileName() = 0;
    virtual IntfPtr<IQ4RTOC_Index> GetAIndex() = 0;
    virtual IntfPtr<IQ4RTOC_Index> GetKIndex() = 0;
    virtual int GetIndexCount() = 0;
    virtual IntfPtr<IQ4RTOC_Index> GetIndex(int index) = 0;
    // Exact name; nil when none.
    virtual IntfPtr<IQ4RTOC_Index> FindIndex(const std::string& name) = 0;
    virtual IntfPtr<IQ4RTOC_Index> FindOrCreateIndex(const std::string& name) = 0;
    virtual bool HasTopic(std::string_view topicID) = 0;
    virtual void GenerateLinks(IQ4RTocLinkGeneratorArgs* args) = 0;
    // Ignoring case; nil when none.
    virtual IntfPtr<IQ4RTOC_Topic> FindTopic(std::string_view topicID) = 0;
    virtual IntfPtr<IQ4RTOC_TopicFile> FindTopicFileByFullName(std::string_view fileName) = 0;
    // By the name without directory and extension, ignoring case.
    virtual IntfPtr<IQ4RTOC_TopicFile> FindTopicFileByName(std::string_view name) = 0;
    virtual IntfPtr<IQ4RTOC_TopicFile> MustFindTopicFileByFullName(std::string_view fileName) = 0;
    virtual TqsSimpleStringTokenizer& GetTokenizer() = 0;
    // A topic file the structure could not read: it was reported when the
    // structure was built and is left out of everything written from it.
    virtual bool IsUnreadableTopicFile(std::string_view fileName) = 0;
    // A contents link to a symbol whose topic the structure does not hold
    // yet (its topic file may come later): every BuildTopicStructure that
    // follows tries it again at its end and sets the link's id.
    virtual void KeepUnlinkedSymbol(IntfPtr<IQ4RTOC_TopicLink> link, const TqsSymbolName& symbol) = 0;
};

}  // namespace vessaro
