// Pages of a changed topic file kept as the last build wrote them: the
// digest of a page's topic and the judging of the last build's pages.

#include "output/htmlconvert/page_keeping.h"

#include <utility>

#include "foundation/base/digest128.h"
#include "foundation/documents/document_element.h"
#include "foundation/files/file_names.h"
#include "output/htmlconvert/page_link_lookups.h"
#include "output/htmlconvert/page_memo.h"
#include "output/topics/link_translators.h"

namespace vessaro {

namespace {

// The count goes in first, so the digest tells where the attributes end and the next part begins.
// Names and values follow in index order, so reordered attributes give another digest.
void AddAttributes(Digest128& digest, const TSGML_element& element) {
    const int count = element.GetAttributeCount();
    digest.Add(count);
    for (int i = 0; i < count; ++i) {
        const TSGML_Attribute* attribute = element.GetAttribute(i);
        digest.Add(attribute->GetName());
        digest.Add(attribute->GetValue());
    }
}

// Sets the thread's lookups aside: questions asked to judge a page are none
// of the page's.
class LookupsAside {
public:
    LookupsAside()
        : pages_(std::exchange(currentPageLinkLookups, nullptr)), links_(std::exchange(currentLinkLookups, nullptr)) {}
    // Restoring in the destructor covers the early returns in Stands, which leave in the middle of
    // its questions.
    ~LookupsAside() {
        currentPageLinkLookups = pages_;
        currentLinkLookups = links_;
    }
    LookupsAside(const LookupsAside&) = delete;
    LookupsAside& operator=(const LookupsAside&) = delete;

private:
    PageLinkLookups* pages_;
    LinkLookups* links_;
};

}  // namespace

std::string TopicPageDigest(const TSGML_element& topic, const std::string& id) {
    Digest128 digest;
    digest.Add(id);
    // Its ancestors, nearest first.
    for (const TSGML_element* above = topic.GetParent(); above; above = above->GetParent()) {
        digest.Add(above->GetName());
        AddAttributes(digest, *above);
    }
    // Ends the ancestor list, whose length is not written anywhere else.
    digest.Add(-1);
    // The subtree, in document order, without recursion: a tree may be deep.
    struct Place {
        const TSGML_element* element;
        // Index of the child to read next, so the walk resumes here once a nested element is done.
        int next;
    };
    std::vector<Place> open{{&topic, 0}};
    digest.Add(topic.GetName());
    digest.Add(topic.IsEmptyTag);
    AddAttributes(digest, topic);
    digest.Add(topic.GetSubItemCount());
    while (!open.empty()) {
        Place& place = open.back();
        if (place.next >= place.element->GetSubItemCount()) {
            open.pop_back();
            // Marks the end of an element's children, so the nesting goes into the digest as well
            // as the order of the nodes.
            digest.Add(-2);
            continue;
        }
        // The index moves on before the push_back below, which may reallocate the stack and leave
        // place dangling.
        const TSGML_Item* item = place.element->GetSubItem(place.next++);
        const std::uint8_t kind = item->GetKind();
        digest.Add(kind);
        if (kind == kNodeElement) {
            const auto& element = static_cast<const TSGML_element&>(*item);
            digest.Add(element.GetName());
            digest.Add(element.IsEmptyTag);
            AddAttributes(digest, element);
            digest.Add(element.GetSubItemCount());
            open.push_back({&element, 0});
            continue;
        }
        const auto& node = static_cast<const TSGML_NonElementItem&>(*item);
        digest.Add(node.Text);
        // A processing instruction holds a second string beside its text, and a change in either
        // must show.
        if (kind == kNodeProcessingInstruction) digest.Add(static_cast<const TSGML_PI&>(node).Data);
    }
    return digest.Text();
}

// Reads the memo entry into records_ (by topic id) and pages_ (by file name), the two tables
// Stands checks. The questions vector is held by reference, and answers, topics and translator as
// plain pointers, so they must outlive this object.
KeptPages::KeptPages(const TopicFilePages& entry, const std::vector<std::string_view>& questions,
                     std::vector<std::atomic<signed char>>* answers, bool askAgain, IQ4RTOC* topics,
                     IVessaro_CombinedLinkTranslator* translator, const std::string& file)
    : questions_(questions), answers_(answers), askAgain_(askAgain), topics_(topics), translator_(translator) {
    if (!entry.questions) return;
    const std::vector<std::uint32_t>& asked = *entry.questions;
    std::vector<std::pair<std::string_view, Record>> records;
    // A page two of the file's topics were written to (ids "X" and "X.htm")
    // holds whichever came last: neither may stand, or a changed first one
    // would be written over a kept last one.
    std::vector<std::string_view> twice;
    bool readable = true;
    // Items of kind 'p' name a written page and those of kind 't' hold a topic's record. After one
    // bad record the remaining records are skipped.
    const bool visited = ForEachEntryItem(entry, [&](char kind, BuildFileUse, std::string_view name) {
        if (kind == 'p' && !pages_.insert(name).second) twice.push_back(name);
        if (kind != 't' || !readable) return;
        PageRecord record;
        if (!ReadPageRecord(name, record)) {
            readable = false;
            return;
        }
        Record kept{record.digest, {}};
        kept.numbers.reserve(record.places.size());
        for (const std::uint32_t place : record.places) {
            // A record holds places in the entry's own question list, which in turn holds the
            // memo's numbers: with asked = {7, 12}, place 1 becomes question 12. A place past the
            // end makes the whole entry unreadable.
            if (place >= asked.size()) {
                readable = false;
                return;
            }
            kept.numbers.push_back(asked[place]);
        }
        records.emplace_back(record.id, std::move(kept));
    });
    // records_ is still empty here, so Empty() is true and no page of the file stands.
    if (!visited || !readable) {
        pages_.clear();
        return;
    }
    for (const std::string_view name : twice) pages_.erase(name);
    for (auto& [id, record] : records) records_.emplace(id, std::move(record));
    if (!records_.empty() && topics_) topicFile_ = topics_->FindTopicFileByFullName(file);
}

KeptPages::~KeptPages() = default;

// Goes from the cheap checks to the costly ones: digest, page name, then the questions. An empty
// list in the result means the page stands and asked nothing, which differs from nullopt, where it
// must be made again.
std::optional<std::vector<std::string_view>> KeptPages::Stands(const std::string& id, const std::string& digest,
                                                               const std::string& path) {
    const auto found = records_.find(id);
    if (found == records_.end() || found->second.digest != digest) return std::nullopt;
    if (!pages_.contains(NativePath(path))) return std::nullopt;
    std::vector<std::string_view> texts;
    texts.reserve(found->second.numbers.size());
    for (const std::uint32_t number : found->second.numbers) {
        if (number >= questions_.size()) return std::nullopt;
        texts.push_back(questions_[number]);
    }
    // Without askAgain_ the old answers are taken to hold, and the texts are returned without
    // asking anything.
    if (askAgain_) {
        if (!topics_ || !translator_) return std::nullopt;
        const LookupsAside aside;
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::uint32_t number = found->second.numbers[i];
            // A question whose answer may depend on the topic file, or one without a slot in the
            // shared table, is asked directly and its answer is not stored.
            if (!AskedOfTheOutput(texts[i]) || !answers_ || number >= answers_->size()) {
                if (!QuestionStands(texts[i], *topics_, topicFile_.get(), *translator_)) return std::nullopt;
                continue;
            }
            // Two threads asking at once get the same answer.
            std::atomic<signed char>& answer = (*answers_)[number];
            // Relaxed order is enough, as the value stands for itself and no other data is
            // published through it.
            signed char known = answer.load(std::memory_order_relaxed);
            if (known == 0) {
                known = QuestionStands(texts[i], *topics_, topicFile_.get(), *translator_) ? 1 : -1;
                answer.store(known, std::memory_order_relaxed);
            }
            if (known < 0) return std::nullopt;
        }
    }
    return texts;
}

}  // namespace vessaro
