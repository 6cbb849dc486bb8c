// The items of the contents trees and the topics with their keywords.

#include "output/topicstructure/toc_items.h"

#include "foundation/base/errors.h"
#include "foundation/base/int_conversion.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/reference_aware_split.h"
#include "output/topicstructure/toc_keywords.h"
#include "output/topicstructure/toc_link_generator.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "Q4R_TOC_Imp";
}

// Every item needs a structure, but the parent may be null, as for a root collection. A parent has
// to belong to the same structure, so a tree never mixes items of two of them.
template <class Interface>
TQ4RTOC_ItemBase<Interface>::TQ4RTOC_ItemBase(IQ4RTOC* toc, IQ4RTOC_ItemCollection* parent)
    : parent_(parent), toc_(toc) {
    QS_ASSERT(toc, kUnit);
    QS_ASSERT(!parent || parent->GetTOC() == toc, kUnit);
}

template <class Interface>
IntfPtr<IQ4RTOC_Item> TQ4RTOC_CollectionBase<Interface>::GetItem(int index) {
    QS_ASSERT(index >= 0 && index < GetCount(), kUnit);
    return items_[static_cast<std::size_t>(index)].second;
}

template <class Interface>
std::string TQ4RTOC_CollectionBase<Interface>::GetKey(int index) {
    QS_ASSERT(index >= 0 && index < GetCount(), kUnit);
    return items_[static_cast<std::size_t>(index)].first;
}

// Nothing looks for an equal key, so items added twice are both kept. A null item is refused
// because GenerateLinks calls through each entry without a test.
template <class Interface>
void TQ4RTOC_CollectionBase<Interface>::AddItem(const std::string& key, IntfPtr<IQ4RTOC_Item> item) {
    QS_ASSERT(item, kUnit);
    items_.emplace_back(key, std::move(item));
}

template <class Interface>
IntfPtr<IQ4RTOC_TopicBook> TQ4RTOC_CollectionBase<Interface>::AddBook(const std::string& title) {
    IntfPtr<IQ4RTOC_TopicBook> book(new TQ4RTOC_TopicBook(this->GetTOC(), this));
    book->SetTitle(title);
    AddItem("", book);
    return book;
}

// The id becomes both the link's ID and its key in this collection. A later SetID on the link does
// not go through the collection, so the key keeps the id given here.
template <class Interface>
IntfPtr<IQ4RTOC_TopicLink> TQ4RTOC_CollectionBase<Interface>::AddTopicLink(const std::string& title,
                                                                          const std::string& id) {
    IntfPtr<IQ4RTOC_TopicLink> link(new TQ4RTOC_TopicLink(this->GetTOC(), this));
    link->SetTitle(title);
    link->SetID(id);
    AddItem(id, link);
    return link;
}

// Walks the tree depth first, since a nested collection runs the same loop over its own children.
// Nothing called from here may add to this same collection, because growth can invalidate the
// running iteration.
template <class Interface>
void TQ4RTOC_CollectionBase<Interface>::GenerateLinks(IQ4RTocLinkGeneratorArgs* args) {
    for (const auto& [key, item] : items_) item->GenerateLinks(args);
}

// The template bodies are in this .cpp, so other units can link only to the instantiations listed
// here. An item class over a further interface needs its own line, and a collection needs one in
// both groups.
template class TQ4RTOC_ItemBase<IQ4RTOC_ItemCollection>;
template class TQ4RTOC_ItemBase<IQ4RTOC_TopicBook>;
template class TQ4RTOC_ItemBase<IQ4RTOC_TOCLinkGenerator>;
template class TQ4RTOC_ItemBase<IQ4RTOC_TopicLink>;
template class TQ4RTOC_ItemBase<IQ4RTOC_TopicFileLink>;
template class TQ4RTOC_ItemBase<IQ4RTOC_Topic>;
template class TQ4RTOC_CollectionBase<IQ4RTOC_ItemCollection>;
template class TQ4RTOC_CollectionBase<IQ4RTOC_TopicBook>;
template class TQ4RTOC_CollectionBase<IQ4RTOC_TOCLinkGenerator>;

// Replaces the walk over the children that the collection base would do.
void TQ4RTOC_TOCLinkGenerator::GenerateLinks(IQ4RTocLinkGeneratorArgs* args) { ExpandLinkGenerator(*this, args); }

// A plain collection has none of the item kinds, so callers must not ask for it. The return value
// matters only if the assertion lets control go on.
std::uint8_t TQ4RTOC_ItemCollection::GetKind() {
    QS_ASSERT(false, kUnit);
    return kTOCItemTopicBook;
}

// The link exists from the start, with the book as its parent, but is not among the book's
// children. The base is built before link_, so the link's constructor can already ask this book
// for its structure.
TQ4RTOC_TopicBook::TQ4RTOC_TopicBook(IQ4RTOC* toc, IQ4RTOC_ItemCollection* parent)
    : TQ4RTOC_CollectionBase(toc, parent), link_(new TQ4RTOC_TopicLink(toc, this)) {}

TQ4RTOC_Topic::~TQ4RTOC_Topic() = default;

// Made on first use. Code that only queries tests ownIndexes_ instead, so asking a topic without
// keywords creates nothing.
IQ4RTOC_Indexes& TQ4RTOC_Topic::OwnIndexes() {
    if (!ownIndexes_) ownIndexes_ = IntfPtr<IQ4RTOC_Indexes>(new TQ4RTOC_Indexes);
    return *ownIndexes_;
}

IntfPtr<IQ4RTOC_Index> TQ4RTOC_Topic::FindOwnIndex(const std::string& name) {
    return ownIndexes_ ? ownIndexes_->FindIndex(name) : nullptr;
}

bool TQ4RTOC_Topic::HasRelatedTopics() {
    if (const IntfPtr<IQ4RTOC_Index> k = FindOwnIndex("K"); k && k->HasRelatedTopics(this)) return true;
    const IntfPtr<IQ4RTOC_Index> a = FindOwnIndex("A");
    return a && a->HasRelatedTopics(this);
}

void TQ4RTOC_Topic::CollectRelatedTopics(TQ4RTOC_TopicList& list) {
    if (ownIndexes_) ownIndexes_->CollectRelatedTopics(this, list);
}

IntfPtr<IQ4RTOC_Keyword> TQ4RTOC_Topic::AddKeyword(const std::string& indexName, const std::string& text) {
    IntfPtr<IQ4RTOC_Keyword> keyword = GetTOC()->FindOrCreateIndex(indexName)->FindOrCreateKeyword(text);
    OwnIndexes().FindOrCreateIndex(indexName)->FindOrCreateKeyword(text);
    keyword->AddTopic(this);
    return keyword;
}

// indexName must be "A" or "K": any other name would pick the structure's K index. made runs
// parallel to texts but may be shorter or hold nulls; those positions take the path that finds or
// creates the keyword by its text.
void TQ4RTOC_Topic::AddStandardKeywords(const std::string& indexName, const std::vector<std::string>& texts,
                                        const std::vector<IntfPtr<IQ4RTOC_Keyword>>& made) {
    if (texts.empty()) return;
    // The indexes are looked up once for the topic's keywords, not once each.
    const IntfPtr<IQ4RTOC_Index> index = indexName == "A" ? GetTOC()->GetAIndex() : GetTOC()->GetKIndex();
    const IntfPtr<IQ4RTOC_Index> own = OwnIndexes().FindOrCreateIndex(indexName);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string& text = texts[i];
        if (IQ4RTOC_Keyword* ahead = i < made.size() ? made[i].get() : nullptr) {
            // In the own index already: the structure's keyword of the text
            // takes its place there when there is one.
            const IntfPtr<IQ4RTOC_Keyword> keyword = index->FindOrAdoptKeyword(made[i]);
            // Differs only when the structure already had a keyword of this text. After the swap
            // both indexes share one object, which lists the topics of the whole structure;
            // made[i] keeps the replaced keyword alive during the call.
            if (keyword.get() != ahead) own->ReplaceKeyword(ahead, keyword);
            keyword->AddTopic(this);
            continue;
        }
        const IntfPtr<IQ4RTOC_Keyword> keyword = index->FindOrCreateKeyword(text);
        own->AddKeyword(keyword);
        keyword->AddTopic(this);
    }
}

// Reads and registers in one go. Callers that split the steps may run PrepareKeywordsRead between
// them, but AddKeywordsRead must come last.
void TQ4RTOC_Topic::ReadFromElement(const TSGML_element& element) {
    TQ4RTOC_TopicKeywordsRead read;
    ReadFromElement(element, read);
    AddKeywordsRead(read);
}

// Changes only this topic and the record; the structure's indexes stay untouched until the
// keywords read are added.
void TQ4RTOC_Topic::ReadFromElement(const TSGML_element& element, TQ4RTOC_TopicKeywordsRead& read) {
    const TSGML_DTD_Element* type = element.GetDTDElement();
    QS_ASSERT(type, kUnit);
    const std::string kind = element.GetUpperCaseName();
    if (kind == "TOPICEX") {
        const TSGML_element* title = element.FindSubElement("Title", 1);
        SetTitle(title ? title->GetSubElementXMLText() : std::string());
    } else {
        SetTitle(element.GetAttributeValue("Title"));
    }
    if (kind == "TOPIC" || kind == "TOPICEX" || kind == "WT") {
        std::string text = element.GetAttributeValue("HelpContext");
        if (!text.empty()) {
            int value = 0;
            // "12" gives 12, while "abc" gives 0 and is recorded as invalid. A plain "0" is
            // accepted as a real zero, which is why the text is compared as well as the number.
            helpContext_ = TryStrToInt(text, value) ? value : 0;
            if (helpContext_ == 0 && text != "0") {
                read.helpContextInvalid = true;
                read.helpContextText = std::move(text);
            }
        }
    }
    // A ";" that ends a reference ("R&amp;D") does not end the keyword.
    read.aKeywords = SplitOutsideReferences(element.GetAttributeValue("A"), ';');
    read.kKeywords = SplitOutsideReferences(element.GetAttributeValue("K"), ';');
    RestoreOwnIndexes(read);
}

// Repeating this is harmless, as an index already there is found again. A record with only K
// keywords makes only the K index.
void TQ4RTOC_Topic::RestoreOwnIndexes(const TQ4RTOC_TopicKeywordsRead& read) {
    // The topic's own indexes are its alone: made here, in the order the
    // keywords would make them.
    if (!read.aKeywords.empty()) OwnIndexes().FindOrCreateIndex("A");
    if (!read.kKeywords.empty()) OwnIndexes().FindOrCreateIndex("K");
}

void TQ4RTOC_Topic::AddKeywordsRead(const TQ4RTOC_TopicKeywordsRead& read) {
    WarnOfKeywordsRead(read);
    AddKeywordsReadQuietly(read);
}

// The message names the topic by ID and title. ReadFromElement sets the title but not the ID, so
// that must be set elsewhere beforehand.
void TQ4RTOC_Topic::WarnOfKeywordsRead(const TQ4RTOC_TopicKeywordsRead& read) {
    if (read.helpContextInvalid)
        Logger().LogUserWarning("Invalid HelpContext nr: " + read.helpContextText + " in topic: " + GetID() + " (" +
                                GetTitle() + ")");
}

void TQ4RTOC_Topic::AddKeywordsReadQuietly(const TQ4RTOC_TopicKeywordsRead& read) {
    AddStandardKeywords("A", read.aKeywords, read.aMade);
    AddStandardKeywords("K", read.kKeywords, read.kMade);
}

// Makes the keyword objects ahead, using only the topic's own indexes and the record. For
// "Save;Open;save" made becomes Save, Open, null, because the third text matches the first when
// case is ignored.
void TQ4RTOC_Topic::PrepareKeywordsRead(TQ4RTOC_TopicKeywordsRead& read) {
    auto prepare = [this](const std::string& indexName, const std::vector<std::string>& texts,
                          std::vector<IntfPtr<IQ4RTOC_Keyword>>& made) {
        // A record already prepared is left alone, so a second call does not replace its keywords.
        if (texts.empty() || !made.empty()) return;
        const IntfPtr<IQ4RTOC_Index> own = OwnIndexes().FindOrCreateIndex(indexName);
        made.reserve(texts.size());
        for (const std::string& text : texts) {
            IntfPtr<IQ4RTOC_Keyword> keyword;
            if (!own->FindKeyword(text)) {
                auto* ahead = new TQ4RTOC_Keyword(text);
                // The raw pointer stays in use because ReserveTopics is not part of the
                // IQ4RTOC_Keyword interface.
                keyword = IntfPtr<IQ4RTOC_Keyword>(ahead);
                // Most keywords name one topic.
                ahead->ReserveTopics(1);
                // Added before the next text is looked at, so a repeat within the same list is
                // noticed.
                own->AddKeyword(keyword);
            }
            // A null is pushed too: it keeps made[i] matched with texts[i] for
            // AddStandardKeywords.
            made.push_back(std::move(keyword));
        }
    };
    prepare("A", read.aKeywords, read.aMade);
    prepare("K", read.kKeywords, read.kMade);
}

}  // namespace vessaro
