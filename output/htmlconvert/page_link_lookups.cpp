// The questions a topic file's pages asked of the rest of the output: noted
// with their answers' digests, and asked again.

#include "output/htmlconvert/page_link_lookups.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "foundation/base/digest128.h"
#include "foundation/base/tab_fields.h"
#include "output/topics/link_translators.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

constinit thread_local PageLinkLookups* currentPageLinkLookups = nullptr;

namespace {

std::string SymbolAnswer(const std::string& link, const TqsSymbolName& left) {
    Digest128 digest;
    digest.Add(link);
    digest.Add(static_cast<std::int64_t>(left.Kind));
    digest.Add(left.OuterName);
    digest.Add(left.MiddleName);
    digest.Add(left.InnerName);
    digest.Add(left.LinkText);
    return digest.Text();
}

std::string TopicAnswer(IQ4RTOC_Topic* found) {
    Digest128 digest;
    digest.Add(found ? 1 : 0);
    if (found) digest.Add(found->GetID());
    return digest.Text();
}

std::string RelatedAnswer(const TQ4RTOC_TopicList& related) {
    Digest128 digest;
    digest.Add(static_cast<std::int64_t>(related.size()));
    for (const IntfPtr<IQ4RTOC_Topic>& topic : related) {
        digest.Add(topic->GetID());
        digest.Add(topic->GetTitle());
    }
    return digest.Text();
}

// The answers the topic structure gives now.
bool KeptAnswer(IQ4RTOC& topics, IQ4RTOC_TopicFile* file, const std::string& id) {
    const IntfPtr<IQ4RTOC_Topic> kept = topics.FindTopic(id);
    const IntfPtr<IQ4RTOC_Topic> own = file ? file->FindTopic(id) : nullptr;
    return !kept || !own || kept.get() == own.get();
}

TQ4RTOC_TopicList RelatedNow(IQ4RTOC_TopicFile* file, const std::string& id) {
    TQ4RTOC_TopicList related;
    if (const IntfPtr<IQ4RTOC_Topic> topic = file ? file->FindTopic(id) : nullptr) topic->CollectRelatedTopics(related);
    return related;
}

}  // namespace

void PageLinkLookups::Add(std::string_view question) {
    // Hashed once; a question asked before is not copied.
    auto found = asked_.find(question);
    if (found == asked_.end()) {
        questions_.emplace_back(question);
        found = asked_.emplace(questions_.back(), static_cast<std::uint32_t>(questions_.size() - 1)).first;
    }
    if (currentPage_ >= 0) pages_[static_cast<size_t>(currentPage_)].asked.push_back(found->second);
}

void PageLinkLookups::Ask(const std::optional<std::string>& question) {
    if (copyTo_) copyTo_->push_back(question);
    if (!question) unwritable_ = true;
    if (!unwritable_) Add(*question);
}

std::optional<std::string> PageLinkLookups::SymbolQuestion(const TqsSymbolName& asked, const std::string& link,
                                                           const TqsSymbolName& left) {
    for (const std::string* name : {&asked.OuterName, &asked.MiddleName, &asked.InnerName})
        if (!FitsOneField(*name)) return std::nullopt;
    if (asked.LinkText.find_first_of("\r\n") != std::string::npos) return std::nullopt;
    const std::string answer = SymbolAnswer(link, left);
    const std::string kind = std::to_string(static_cast<int>(asked.Kind));
    std::string question;
    question.reserve(answer.size() + kind.size() + asked.OuterName.size() + asked.MiddleName.size() +
                     asked.InnerName.size() + asked.LinkText.size() + 8);
    question.append("s\t").append(answer).append(1, '\t').append(kind).append(1, '\t');
    question.append(asked.OuterName).append(1, '\t').append(asked.MiddleName).append(1, '\t');
    question.append(asked.InnerName).append(1, '\t').append(asked.LinkText);
    return question;
}

std::optional<std::string> PageLinkLookups::TopicQuestion(const std::string& id, IQ4RTOC_Topic* found) {
    if (id.find_first_of("\r\n") != std::string::npos) return std::nullopt;
    return "t\t" + TopicAnswer(found) + '\t' + id;
}

int PageLinkLookups::BeginPage(std::string id, std::string digest) {
    pages_.push_back(Page{std::move(id), std::move(digest), {}, false});
    currentPage_ = static_cast<int>(pages_.size()) - 1;
    return currentPage_;
}

void PageLinkLookups::EndPage(int page, bool keepable) {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return;
    Page& ended = pages_[static_cast<size_t>(page)];
    ended.keepable = keepable;
    std::sort(ended.asked.begin(), ended.asked.end());
    ended.asked.erase(std::unique(ended.asked.begin(), ended.asked.end()), ended.asked.end());
    currentPage_ = -1;
}

void PageLinkLookups::KeptPage(std::string id, std::string digest, const std::vector<std::string_view>& questions) {
    const int page = BeginPage(std::move(id), std::move(digest));
    for (const std::string_view question : questions) Add(question);
    EndPage(page, true);
}

void PageLinkLookups::SymbolLink(const TqsSymbolName& asked, const std::string& link, const TqsSymbolName& left) {
    if (!unwritable_) Ask(SymbolQuestion(asked, link, left));
}

void PageLinkLookups::TopicFound(const std::string& id, IQ4RTOC_Topic* found) {
    if (!unwritable_) Ask(TopicQuestion(id, found));
}

void PageLinkLookups::TopicKept(const std::string& id, bool kept) {
    if (id.find_first_of("\r\n") != std::string::npos) unwritable_ = true;
    if (!unwritable_) Add(std::string("k\t") + (kept ? "1" : "0") + '\t' + id);
}

void PageLinkLookups::RelatedTopics(const std::string& id, const TQ4RTOC_TopicList& related) {
    if (id.find_first_of("\r\n") != std::string::npos) unwritable_ = true;
    if (!unwritable_) Add("r\t" + RelatedAnswer(related) + '\t' + id);
}

std::optional<std::vector<std::string>> PageLinkLookups::Questions() const {
    if (unwritable_) return std::nullopt;
    return questions_;
}

PageLinkLookupsScope::PageLinkLookupsScope(PageLinkLookups& lookups)
    : previous_(currentPageLinkLookups), previousLinks_(currentLinkLookups) {
    currentPageLinkLookups = &lookups;
    currentLinkLookups = &lookups;
}

PageLinkLookupsScope::~PageLinkLookupsScope() {
    currentPageLinkLookups = previous_;
    currentLinkLookups = previousLinks_;
}

void NoteTopicFound(const std::string& id, IQ4RTOC_Topic* found) {
    if (currentPageLinkLookups) currentPageLinkLookups->TopicFound(id, found);
}

void NoteTopicKept(const std::string& id, bool kept) {
    if (currentPageLinkLookups) currentPageLinkLookups->TopicKept(id, kept);
}

void NoteRelatedTopics(const std::string& id, const TQ4RTOC_TopicList& related) {
    if (currentPageLinkLookups) currentPageLinkLookups->RelatedTopics(id, related);
}

bool AskedOfTheOutput(std::string_view question) { return question.starts_with("s\t") || question.starts_with("t\t"); }

bool QuestionStands(std::string_view question, IQ4RTOC& topics, IQ4RTOC_TopicFile* file,
                    IVessaro_CombinedLinkTranslator& translator) {
    const std::string_view kind = question.substr(0, question.find('\t'));
    if (kind == "s") {
        const std::vector<std::string_view> fields = TabFields(question, 7);
        int symbolKind = 0;
        if (fields.size() != 7 || !ReadWholeNumber(fields[2], symbolKind)) return false;
        TqsSymbolName symbol;
        symbol.SetSymbol(static_cast<TqsSymbolKind>(symbolKind), fields[3], fields[4], fields[5]);
        symbol.LinkText = fields[6];
        const std::string link = translator.SymbolToHyperLink(symbol);
        return SymbolAnswer(link, symbol) == fields[1];
    }
    const std::vector<std::string_view> fields = TabFields(question, 3);
    if (fields.size() != 3) return false;
    const std::string id(fields[2]);
    if (kind == "t") return TopicAnswer(topics.FindTopic(id).get()) == fields[1];
    if (kind == "k") return (KeptAnswer(topics, file, id) ? "1" : "0") == fields[1];
    if (kind == "r") return RelatedAnswer(RelatedNow(file, id)) == fields[1];
    return false;
}

}  // namespace vessaro
