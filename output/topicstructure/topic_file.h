#pragma once
// One topic file of the topic structure: its topics, its contents tree,
// contents lines and defaults, built from the file's parsed document.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output/topicstructure/toc_interfaces.h"
#include "output/topicstructure/toc_items.h"

namespace vessaro {

class TSGML_element;
class IqsCategorySystem;
class IVessaro_SymbolLinkTranslator;
class IVessaro_CombinedLinkTranslator;

class TQ4RTOC_TopicFile final : public TInterfacedObject, public IQ4RTOC_TopicFile {
public:
    TQ4RTOC_TopicFile(IQ4RTOC* toc, std::string fileName);
    ~TQ4RTOC_TopicFile() override;

    IQ4RTOC* GetTOC() override { return toc_; }
    int GetTopicCount() override { return static_cast<int>(topics_.size()); }
    IntfPtr<IQ4RTOC_Topic> GetTopic(int index) override;
    IntfPtr<IQ4RTOC_ItemCollection> GetRootCollection() override;
    const std::vector<std::string>& GetContentsLines() override { return contentsLines_; }
    std::string GetDefaultHelpFile() override { return defaultHelpFile_; }
    std::string GetDefaultTitle() override { return defaultTitle_; }
    std::string GetDefaultWindow() override { return defaultWindow_; }
    std::string GetFileName() override { return fileName_; }
    IntfPtr<IQ4RTOC_Topic> FindTopic(std::string_view id) override;
    // The topics by id, as GetTopic gives them, without a copy of each.
    const std::vector<std::pair<std::string, IntfPtr<IQ4RTOC_Topic>>>& SortedTopics();
    const std::string& FileName() const { return fileName_; }

    // Fills the file from its root element; the translators are kept for
    // the call only. The category system and translators are required.
    void BuildStructure(IqsCategorySystem* categorySystem, const TSGML_element& root,
                        IVessaro_SymbolLinkTranslator* symbolLinkTranslator,
                        IVessaro_CombinedLinkTranslator* combinedLinkTranslator);

    // The same apart from the structure's shared parts, for a work thread:
    // the topics' keywords wait for AddKeywordsRead, and the topics are
    // sorted. False when the file holds category contents or a link to a
    // symbol, which need the shared parts: the file is then to be built
    // afresh by BuildStructure.
    bool ReadStructureApart(const TSGML_element& root);
    // Adds the keywords ReadStructureApart read to the structure, topic by
    // topic, with each topic's warnings, as BuildStructure would have.
    void AddKeywordsRead();
    // The same in two halves: the topics' warnings, then their keywords
    // (which log nothing, so they may be added on another thread while
    // nothing else touches the structure's keywords).
    void WarnOfKeywordsRead();
    void AddKeywordsReadQuietly();
    // The keywords of its topics made ahead, on the thread that read the
    // file apart (TQ4RTOC_Topic::PrepareKeywordsRead). Before AddKeywordsRead.
    void PrepareKeywordsRead();
    // The structure ReadStructureApart read, as text (topic_file_stored_form.cpp);
    // nothing when a text in it holds a tab or a line break. Before
    // AddKeywordsRead.
    std::optional<std::string> StoredForm() const;
    // Reads a stored form into this new file as ReadStructureApart would
    // have read the file; false when the text is not a stored form (the file
    // may then hold part of it: it is to be dropped).
    bool ReadStoredForm(std::string_view form);

    // What the contents walker asks of the file.
    IntfPtr<TQ4RTOC_Topic> CreateTopic(const std::string& id);
    IntfPtr<IQ4RTOC_TopicBook> CreateBook(const std::string& title);
    IntfPtr<IQ4RTOC_Item> CreateTopicLink(const TSGML_element& element);
    IntfPtr<IQ4RTOC_Item> CreateTopicFileLink(const TSGML_element& element);
    void ReadContents(const TSGML_element& element);
    void ReadDefault(const TSGML_element& element);
    // Where the walker, reading apart, keeps what a topic's keywords need.
    TQ4RTOC_TopicKeywordsRead& KeywordsReadOf(TQ4RTOC_Topic& topic);

private:
    void SortTopics();
    bool AddStoredItems(std::string& out, IQ4RTOC_ItemCollection& collection, int depth,
                        std::size_t& nextTopic) const;

    std::string fileName_;
    std::vector<std::pair<std::string, IntfPtr<IQ4RTOC_Topic>>> topics_;
    bool topicsSorted_ = true;
    std::vector<std::string> contentsLines_;
    std::string defaultHelpFile_;
    std::string defaultTitle_;
    std::string defaultWindow_;
    IntfPtr<TQ4RTOC_ItemCollection> root_;
    IVessaro_CombinedLinkTranslator* combinedLinkTranslator_ = nullptr;
    bool apart_ = false;
    std::vector<std::pair<TQ4RTOC_Topic*, TQ4RTOC_TopicKeywordsRead>> keywordsRead_;
    IQ4RTOC* toc_;
};

}  // namespace vessaro
