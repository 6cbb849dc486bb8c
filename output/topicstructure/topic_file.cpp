// One topic file of the topic structure.

#include "output/topicstructure/topic_file.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "output/topics/link_translators.h"
#include "output/topicstructure/contents_walker.h"
#include "output/topicstructure/toc_items.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

namespace {
// Builds one topic file's part of the structure: a root collection for the contents tree and a
// list of topics looked up by id. BuildStructure reads the element with the link translators at
// hand; ReadStructureApart reads it without them and gives up when a link needs the shared
// structure. Keywords set aside while reading are entered afterwards, either by AddKeywordsRead or
// by WarnOfKeywordsRead followed by AddKeywordsReadQuietly, and PrepareKeywordsRead has work to do
// only before that. The topic list is sorted when first needed after a topic was added.
constexpr const char* kUnit = "Q4R_TOC_Imp";
}

TQ4RTOC_TopicFile::TQ4RTOC_TopicFile(IQ4RTOC* toc, std::string fileName)
    : fileName_(std::move(fileName)), root_(new TQ4RTOC_ItemCollection(toc, nullptr)), toc_(toc) {
    QS_ASSERT(toc, kUnit);
}

TQ4RTOC_TopicFile::~TQ4RTOC_TopicFile() = default;

void TQ4RTOC_TopicFile::SortTopics() {
    if (topicsSorted_) return;
    // Stable, so topics whose ids compare equal keep the order in which they were created.
    std::stable_sort(topics_.begin(), topics_.end(),
                     [](const auto& a, const auto& b) { return AnsiCompareText(a.first, b.first) < 0; });
    topicsSorted_ = true;
}

IntfPtr<IQ4RTOC_Topic> TQ4RTOC_TopicFile::GetTopic(int index) {
    QS_ASSERT(index >= 0 && index < GetTopicCount(), kUnit);
    SortTopics();
    return topics_[static_cast<std::size_t>(index)].second;
}

const std::vector<std::pair<std::string, IntfPtr<IQ4RTOC_Topic>>>& TQ4RTOC_TopicFile::SortedTopics() {
    SortTopics();
    return topics_;
}

IntfPtr<IQ4RTOC_ItemCollection> TQ4RTOC_TopicFile::GetRootCollection() { return root_; }

// The binary search needs the order SortTopics makes, with the same comparison. Case is ignored,
// and of several topics with an equal id the first created is found.
IntfPtr<IQ4RTOC_Topic> TQ4RTOC_TopicFile::FindTopic(std::string_view id) {
    SortTopics();
    const auto found = std::lower_bound(topics_.begin(), topics_.end(), id, [](const auto& item, std::string_view key) {
        return AnsiCompareText(item.first, key) < 0;
    });
    return found != topics_.end() && AnsiSameText(found->first, id) ? found->second : nullptr;
}

void TQ4RTOC_TopicFile::BuildStructure(IqsCategorySystem* categorySystem, const TSGML_element& root,
                                       IVessaro_SymbolLinkTranslator* symbolLinkTranslator,
                                       IVessaro_CombinedLinkTranslator* combinedLinkTranslator) {
    // The translator is lent for this call only: CreateTopicLink uses it during the build, and it
    // is cleared on success and on failure alike so that no pointer to it stays behind.
    combinedLinkTranslator_ = combinedLinkTranslator;
    try {
        BuildFromElement(*root_, root, {categorySystem, symbolLinkTranslator, combinedLinkTranslator, this});
    } catch (...) {
        combinedLinkTranslator_ = nullptr;
        throw;
    }
    combinedLinkTranslator_ = nullptr;
}

// False means that a link named a symbol instead of an ID. What was built before that point stays
// in the root collection and the topic list. Other exceptions pass through.
bool TQ4RTOC_TopicFile::ReadStructureApart(const TSGML_element& root) {
    apart_ = true;
    try {
        BuildFromElement(*root_, root, {nullptr, nullptr, nullptr, this, true});
    } catch (const ENeedsSharedStructure&) {
        return false;
    }
    // Sorting now spares the later look-ups from doing it.
    SortTopics();
    return true;
}

void TQ4RTOC_TopicFile::AddKeywordsRead() {
    for (const auto& [topic, read] : keywordsRead_) topic->AddKeywordsRead(read);
    // The entries are dropped once entered, so a second call adds no keyword twice.
    keywordsRead_.clear();
    keywordsRead_.shrink_to_fit();
}

// Leaves the entries in place for AddKeywordsReadQuietly, which must come after this because it
// drops them.
void TQ4RTOC_TopicFile::WarnOfKeywordsRead() {
    for (const auto& [topic, read] : keywordsRead_) topic->WarnOfKeywordsRead(read);
}

void TQ4RTOC_TopicFile::AddKeywordsReadQuietly() {
    for (const auto& [topic, read] : keywordsRead_) topic->AddKeywordsReadQuietly(read);
    keywordsRead_.clear();
    keywordsRead_.shrink_to_fit();
}

void TQ4RTOC_TopicFile::PrepareKeywordsRead() {
    for (auto& [topic, read] : keywordsRead_) topic->PrepareKeywordsRead(read);
}

TQ4RTOC_TopicKeywordsRead& TQ4RTOC_TopicFile::KeywordsReadOf(TQ4RTOC_Topic& topic) {
    return keywordsRead_.emplace_back(&topic, TQ4RTOC_TopicKeywordsRead{}).second;
}

IntfPtr<TQ4RTOC_Topic> TQ4RTOC_TopicFile::CreateTopic(const std::string& id) {
    IntfPtr<TQ4RTOC_Topic> topic(new TQ4RTOC_Topic(toc_, root_.get()));
    topic->SetID(id);
    // The list keeps its own copy of the id as the key, so a later SetID on the topic does not
    // change how it is found.
    topics_.emplace_back(id, topic);
    topicsSorted_ = false;
    return topic;
}

// The book gets the root collection as its parent, but is not added to any collection here.
IntfPtr<IQ4RTOC_TopicBook> TQ4RTOC_TopicFile::CreateBook(const std::string& title) {
    IntfPtr<IQ4RTOC_TopicBook> book(new TQ4RTOC_TopicBook(toc_, root_.get()));
    book->SetTitle(title);
    return book;
}

IntfPtr<IQ4RTOC_Item> TQ4RTOC_TopicFile::CreateTopicLink(const TSGML_element& element) {
    std::string id = element.GetAttributeValue("ID");
    std::string title = element.GetAttributeValue("Title");
    // A given ID wins. Without one, the first non-empty attribute of Unit, Class and Interface
    // names a symbol to translate; with none of them the link is made with an empty ID.
    if (id.empty()) {
        TqsSymbolName symbol;
        std::string name;
        if (name = element.GetAttributeValue("Unit"); !name.empty())
            symbol.SetAsUnit(name);
        else if (name = element.GetAttributeValue("Class"); !name.empty())
            symbol.SetAsClass("", name);
        else if (name = element.GetAttributeValue("Interface"); !name.empty())
            symbol.SetAsInterface("", name);
        if (!name.empty()) {
            // Thrown before the translator is touched, as there is none when the file is read
            // apart.
            if (apart_) throw ENeedsSharedStructure{};
            // A link with Class "TFoo" and no Title is shown as "TFoo".
            if (title.empty()) title = name;
            QS_ASSERT(combinedLinkTranslator_, kUnit);
            id = combinedLinkTranslator_->SymbolToHyperLink(symbol);
            if (id.empty()) {
                IntfPtr<IQ4RTOC_TopicLink> link(new TQ4RTOC_TopicLink(toc_, root_.get()));
                link->SetTitle(title);
                // Its topic may be in a topic file the structure reads later.
                toc_->KeepUnlinkedSymbol(link, symbol);
                return link;
            }
        }
    }
    IntfPtr<IQ4RTOC_Item> link(new TQ4RTOC_TopicLink(toc_, root_.get()));
    link->SetID(id);
    link->SetTitle(title);
    return link;
}

IntfPtr<IQ4RTOC_Item> TQ4RTOC_TopicFile::CreateTopicFileLink(const TSGML_element& element) {
    IntfPtr<TQ4RTOC_TopicFileLink> link(new TQ4RTOC_TopicFileLink(toc_, root_.get()));
    link->SetTopicFileName(element.GetAttributeValue("Name"));
    return link;
}

// Each attribute present adds one line, in this fixed order: Include "a.cnt" gives ":Include
// a.cnt". Further elements append to the same lines.
void TQ4RTOC_TopicFile::ReadContents(const TSGML_element& element) {
    if (std::string value = element.GetAttributeValue("Comment"); !value.empty()) contentsLines_.push_back("; " + value);
    if (std::string value = element.GetAttributeValue("Include"); !value.empty())
        contentsLines_.push_back(":Include " + value);
    if (std::string value = element.GetAttributeValue("Link"); !value.empty())
        contentsLines_.push_back(":Link " + value);
}

// A later element replaces all three values, not only those it gives.
void TQ4RTOC_TopicFile::ReadDefault(const TSGML_element& element) {
    defaultHelpFile_ = element.GetAttributeValue("HelpFile");
    defaultTitle_ = element.GetAttributeValue("Title");
    defaultWindow_ = element.GetAttributeValue("Window");
}

}  // namespace vessaro
