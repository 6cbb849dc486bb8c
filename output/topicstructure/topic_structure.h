#pragma once
// The topic structure of one output (the value of the build variable
// "TopicStructure"): every topic file of the build with its topics and
// contents tree, the keyword indexes, and topics by id for the whole output.

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/components/list_base.h"
#include "output/topics/link_translators.h"
#include "output/topicstructure/stored_topic_files.h"
#include "output/topicstructure/toc_interfaces.h"
#include "output/topicstructure/topic_id_index.h"

namespace vessaro {

class TSGML_element;
class IqsCategorySystem;
class IQ4RBuildProcess_ExecuteTaskArgs;
class IQ4RBuildProcess_TaskForOutput;
class IQ4XStatusReporter;
class KeywordsBeside;
class IqsProcessingMessages;
class TQ4RTOC_Indexes;
class TQ4RTOC_TopicFile;

// Its owner frees it; the interfaces it hands out are not counted.
class TQ4RTOC final : public TObject,
                      public TQ4XNonRefCountedObject,
                      public virtual IQ4RTOC,
                      public virtual IVessaro_HelpFileInfo {
public:
    TQ4RTOC();
    ~TQ4RTOC() override;

    int GetTopicFileCount() override { return static_cast<int>(topicFiles_.size()); }
    IntfPtr<IQ4RTOC_TopicFile> GetTopicFile(int index) override;
    std::string GetHelpFileName() override { return helpFileName_; }
    IntfPtr<IQ4RTOC_Index> GetAIndex() override { return aIndex_; }
    IntfPtr<IQ4RTOC_Index> GetKIndex() override { return kIndex_; }
    int GetIndexCount() override;
    IntfPtr<IQ4RTOC_Index> GetIndex(int index) override;
    IntfPtr<IQ4RTOC_Index> FindIndex(const std::string& name) override;
    IntfPtr<IQ4RTOC_Index> FindOrCreateIndex(const std::string& name) override;
    // Without taking a reference: the links of every page ask it.
    bool HasTopic(std::string_view topicID) override;
    void GenerateLinks(IQ4RTocLinkGeneratorArgs* args) override;
    IntfPtr<IQ4RTOC_Topic> FindTopic(std::string_view topicID) override;
    IntfPtr<IQ4RTOC_TopicFile> FindTopicFileByFullName(std::string_view fileName) override;
    IntfPtr<IQ4RTOC_TopicFile> FindTopicFileByName(std::string_view name) override;
    IntfPtr<IQ4RTOC_TopicFile> MustFindTopicFileByFullName(std::string_view fileName) override;
    TqsSimpleStringTokenizer& GetTokenizer() override { return *tokenizer_; }
    bool IsUnreadableTopicFile(std::string_view fileName) override;
    void KeepUnlinkedSymbol(IntfPtr<IQ4RTOC_TopicLink> link, const TqsSymbolName& symbol) override;

    // Adds the topic files to the structure: first starts it (a second
    // start raises) and sets the help file name. At the end, the contents
    // links kept unlinked are tried again with the translator. The args, their status
    // reporter and the build variable "CategorySystem" are required. A
    // topic file that does not parse is an error in the build's messages
    // and is left out; the others are still added.
    void BuildTopicStructure(bool first, const std::string& helpFileName, const std::vector<std::string>& topicFiles,
                             IQ4RBuildProcess_ExecuteTaskArgs* args,
                             IVessaro_CombinedLinkTranslator* combinedLinkTranslator,
                             IVessaro_SymbolLinkTranslator* symbolLinkTranslator);
    // The same with the pieces given directly; the task may be nil. Without
    // messages a topic file that does not parse raises EQSParsingError
    // naming it; with them it is an error there, left out, and counted in
    // the task's progress as not done. The files are parsed on the build's
    // work threads and added here in their order: the structure, the
    // messages, the log and the progress are those of one thread.
    void BuildTopicStructure(bool first, const std::string& helpFileName, const std::vector<std::string>& topicFiles,
                             IqsCategorySystem* categorySystem, IQ4XStatusReporter& reporter,
                             IQ4RBuildProcess_TaskForOutput* task,
                             IVessaro_CombinedLinkTranslator* combinedLinkTranslator,
                             IVessaro_SymbolLinkTranslator* symbolLinkTranslator,
                             IqsProcessingMessages* messages = nullptr);
    // From now on every topic file a work thread reads apart from the
    // shared structure is kept in stored form (StoredTopicFilesText), and
    // one that is as it was when the last build stored it (before; nil for
    // none) is read from there instead of being parsed: no tree of it is
    // kept for the pages then. Only for a build whose last build's outputs
    // stand.
    void StoreTopicFiles(std::shared_ptr<const StoredTopicFiles> before);
    bool StoresTopicFiles() const { return storing_; }
    // The stored forms of the files read since StoreTopicFiles, in order.
    std::string StoredTopicFilesText() const;
    // Those stored forms, taken out of the structure (for a thread that
    // writes them while the structure is read).
    std::vector<std::pair<std::string, StoredTopicFile>> TakeStoredTopicFiles();
    // Lets go of the stored forms, the last build's and those read since
    // StoreTopicFiles, once written: no file read from then on is stored.
    void DropStoredTopicFiles();

    // Adds one parsed topic file (its automatic ids are assigned first).
    void AddTopicFile(const std::string& fileName, TSGML_element& root, IqsCategorySystem* categorySystem,
                      IVessaro_CombinedLinkTranslator* combinedLinkTranslator,
                      IVessaro_SymbolLinkTranslator* symbolLinkTranslator);

private:
    // AddTopicFile once the automatic ids are in the tree.
    void AddTopicFileWithIDs(const std::string& fileName, TSGML_element& root, IqsCategorySystem* categorySystem,
                             IVessaro_CombinedLinkTranslator* combinedLinkTranslator,
                             IVessaro_SymbolLinkTranslator* symbolLinkTranslator);
    // A file whose structure a work thread read apart: its warnings are
    // told here, its keywords handed to keywords.
    void AddTopicFileReadApart(const IntfPtr<TQ4RTOC_TopicFile>& file, KeywordsBeside& keywords);
    // The file's topics by id, with a warning for each id held already.
    void AddTopicsByID(TQ4RTOC_TopicFile& file);
    void SortTopicFiles();
    void LinkKeptSymbols(IVessaro_CombinedLinkTranslator* combinedLinkTranslator);

    std::unique_ptr<TqsSimpleStringTokenizer> tokenizer_;
    TopicIDIndex topics_;
    IntfPtr<TQ4RTOC_Indexes> indexes_;
    IntfPtr<IQ4RTOC_Index> aIndex_;
    IntfPtr<IQ4RTOC_Index> kIndex_;
    std::vector<std::pair<std::string, IntfPtr<TQ4RTOC_TopicFile>>> topicFiles_;
    bool topicFilesSorted_ = true;
    std::string helpFileName_;
    bool built_ = false;
    std::vector<std::string> unreadableFiles_;
    std::vector<std::pair<IntfPtr<IQ4RTOC_TopicLink>, std::unique_ptr<TqsSymbolName>>> unlinkedSymbols_;
    bool storing_ = false;
    std::shared_ptr<const StoredTopicFiles> storedBefore_;
    std::vector<std::pair<std::string, StoredTopicFile>> storedNow_;
};

}  // namespace vessaro
