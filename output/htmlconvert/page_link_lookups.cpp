// The questions a topic file's pages asked of the rest of the output: noted
// with their answers' digests, and asked again.

#include "output/htmlconvert/page_link_lookups.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "foundation/base/digest128.h"
#include "foundation/base/tab_fields.h"
#include "output/topics/link_translators.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

// Each thread notes into its own object. While this is null, the Note functions below do nothing.
constinit thread_local PageLinkLookups* currentPageLinkLookups = nullptr;

namespace {

// The answers' digests, put after what the text holds.
void AddSymbolAnswer(std::string& text, const std::string& link, const TqsSymbolName& left) {
    Digest128 digest;
    digest.Add(link);
    digest.Add(static_cast<std::int64_t>(left.Kind));
    digest.Add(left.OuterName);
    digest.Add(left.MiddleName);
    digest.Add(left.InnerName);
    digest.Add(left.LinkText);
    digest.AppendText(text);
}

void AddTopicAnswer(std::string& text, IQ4RTOC_Topic* found) {
    Digest128 digest;
    // The flag keeps "no topic found" apart from a found topic with an empty id.
    digest.Add(found ? 1 : 0);
    if (found) digest.Add(found->GetID());
    digest.AppendText(text);
}

void AddRelatedAnswer(std::string& text, const TQ4RTOC_TopicList& related) {
    Digest128 digest;
    // Both the number of topics and their order count. Titles go in too, so a renamed related
    // topic changes the answer.
    digest.Add(static_cast<std::int64_t>(related.size()));
    for (const IntfPtr<IQ4RTOC_Topic>& topic : related) {
        digest.Add(topic->GetID());
        digest.Add(topic->GetTitle());
    }
    digest.AppendText(text);
}

// The answers the topic structure gives now.
bool KeptAnswer(IQ4RTOC& topics, IQ4RTOC_TopicFile* file, const std::string& id) {
    const IntfPtr<IQ4RTOC_Topic> kept = topics.FindTopic(id);
    const IntfPtr<IQ4RTOC_Topic> own = file ? file->FindTopic(id) : nullptr;
    // The answer is no just when both lookups find a topic and the two differ. An id missing on
    // either side counts as kept.
    return !kept || !own || kept.get() == own.get();
}

TQ4RTOC_TopicList RelatedNow(IQ4RTOC_TopicFile* file, const std::string& id) {
    TQ4RTOC_TopicList related;
    // Without a file, or with an id the file does not hold, the list stays empty, and that is
    // digested like any other answer.
    if (const IntfPtr<IQ4RTOC_Topic> topic = file ? file->FindTopic(id) : nullptr) topic->CollectRelatedTopics(related);
    return related;
}

}  // namespace

namespace {

std::uint64_t NewLookupsID() {
    static std::atomic<std::uint64_t> last{0};
    // The first id is 1, which leaves 0 free to mean "asked of none" in AskAgain.
    return ++last;
}

}  // namespace

PageLinkLookups::PageLinkLookups() : id_(NewLookupsID()) {}

// Returns the question's number, its index in questions_, and notes it for the page begun, if
// there is one. A question asked twice keeps its first number but is listed twice for the page
// until EndPage.
std::uint32_t PageLinkLookups::Add(std::string_view question) {
    // Hashed once; a question asked before is not copied.
    auto found = asked_.find(question);
    if (found == asked_.end()) {
        questions_.emplace_back(question);
        found = asked_.emplace(questions_.back(), static_cast<std::uint32_t>(questions_.size() - 1)).first;
    }
    if (currentPage_ >= 0) pages_[static_cast<size_t>(currentPage_)].asked.push_back(found->second);
    return found->second;
}

// Repeats a group of questions for a caller that keeps places and askedOf between calls. The first
// call with this object adds the texts and stores their numbers; later ones just append those
// numbers to the page, with no hashing.
void PageLinkLookups::AskAgain(const std::vector<std::optional<std::string>>& questions, std::uint64_t& askedOf,
                               std::vector<std::uint32_t>& places) {
    // The short way passes on numbers alone, so it is not taken while copyTo_ wants the texts.
    if (askedOf == id_ && !copyTo_) {
        if (!unwritable_ && currentPage_ >= 0) {
            std::vector<std::uint32_t>& asked = pages_[static_cast<size_t>(currentPage_)].asked;
            asked.insert(asked.end(), places.begin(), places.end());
        }
        return;
    }
    places.clear();
    for (const std::optional<std::string>& question : questions) {
        if (copyTo_) copyTo_->push_back(question);
        if (!question) unwritable_ = true;
        if (!unwritable_) places.push_back(Add(*question));
    }
    // With a question that could not be written the places are incomplete. 0 matches no object's
    // id, so they are not reused.
    askedOf = unwritable_ ? 0 : id_;
}

void PageLinkLookups::Ask(const std::optional<std::string>& question) {
    if (copyTo_) copyTo_->push_back(question);
    // One question that cannot be written spoils the whole set: nothing is added from here on, and
    // TakeQuestions returns nullopt.
    if (!question) unwritable_ = true;
    if (!unwritable_) Add(*question);
}

// Like Ask, for the question just built in text_. When writable is false, text_ may still hold an
// earlier question and must not be read.
void PageLinkLookups::AskMade(bool writable) {
    if (copyTo_) copyTo_->push_back(writable ? std::optional<std::string>(text_) : std::nullopt);
    if (!writable) unwritable_ = true;
    if (!unwritable_) Add(text_);
}

// Builds seven tab-separated fields: "s", the answer's digest, the kind, three names and the link
// text. QuestionStands reads them by position, so both must change together. The names must each
// fit a field; the link text comes last and is refused only for line breaks.
bool PageLinkLookups::SymbolQuestion(const TqsSymbolName& asked, const std::string& link, const TqsSymbolName& left) {
    for (const std::string* name : {&asked.OuterName, &asked.MiddleName, &asked.InnerName})
        if (!FitsOneField(*name)) return false;
    if (asked.LinkText.find_first_of("\r\n") != std::string::npos) return false;
    text_.assign("s\t");
    AddSymbolAnswer(text_, link, left);
    text_.append(1, '\t').append(std::to_string(static_cast<int>(asked.Kind))).append(1, '\t');
    text_.append(asked.OuterName).append(1, '\t').append(asked.MiddleName).append(1, '\t');
    text_.append(asked.InnerName).append(1, '\t').append(asked.LinkText);
    return true;
}

bool PageLinkLookups::TopicQuestion(const std::string& id, IQ4RTOC_Topic* found) {
    if (id.find_first_of("\r\n") != std::string::npos) return false;
    text_.assign("t\t");
    AddTopicAnswer(text_, found);
    text_.append(1, '\t').append(id);
    return true;
}

// Until EndPage, each question added is noted for this page too. The index returned is what
// EndPage takes.
int PageLinkLookups::BeginPage(std::string id, std::string digest) {
    pages_.push_back(Page{std::move(id), std::move(digest), {}, false});
    currentPage_ = static_cast<int>(pages_.size()) - 1;
    return currentPage_;
}

void PageLinkLookups::EndPage(int page, bool keepable) {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return;
    Page& ended = pages_[static_cast<size_t>(page)];
    ended.keepable = keepable;
    // Sorted first because unique drops only neighbouring repeats: 4, 2, 4 becomes 2, 4.
    std::sort(ended.asked.begin(), ended.asked.end());
    ended.asked.erase(std::unique(ended.asked.begin(), ended.asked.end()), ended.asked.end());
    currentPage_ = -1;
}

// Enters a page that was not made again as if it had been, with the questions it asked last time,
// so its record carries on. The texts already hold their answers' digests and are added unchanged.
void PageLinkLookups::KeptPage(std::string id, std::string digest, const std::vector<std::string_view>& questions) {
    const int page = BeginPage(std::move(id), std::move(digest));
    for (const std::string_view question : questions) Add(question);
    EndPage(page, true);
}

void PageLinkLookups::SymbolLink(const TqsSymbolName& asked, const std::string& link, const TqsSymbolName& left) {
    if (!unwritable_) AskMade(SymbolQuestion(asked, link, left));
}

void PageLinkLookups::TopicFound(const std::string& id, IQ4RTOC_Topic* found) {
    if (!unwritable_) AskMade(TopicQuestion(id, found));
}

void PageLinkLookups::TopicKept(const std::string& id, bool kept) {
    if (id.find_first_of("\r\n") != std::string::npos) unwritable_ = true;
    if (unwritable_) return;
    // The answer is a single yes or no, so it is written plainly instead of as a digest.
    text_.assign(kept ? "k\t1\t" : "k\t0\t").append(id);
    Add(text_);
}

void PageLinkLookups::RelatedTopics(const std::string& id, const TQ4RTOC_TopicList& related) {
    if (id.find_first_of("\r\n") != std::string::npos) unwritable_ = true;
    if (unwritable_) return;
    text_.assign("r\t");
    AddRelatedAnswer(text_, related);
    text_.append(1, '\t').append(id);
    Add(text_);
}

// Hands over the questions in number order, so the numbers noted for the pages are indexes into
// the result. Nullopt means some question could not be written.
std::optional<std::vector<std::string>> PageLinkLookups::TakeQuestions() {
    asked_.clear();
    // Numbering starts again at 0, so places that callers kept from before must not match this
    // object any more.
    id_ = NewLookupsID();
    std::deque<std::string> questions = std::move(questions_);
    questions_.clear();
    if (unwritable_) return std::nullopt;
    return std::vector<std::string>(std::make_move_iterator(questions.begin()), std::make_move_iterator(questions.end()));
}

// Puts one object behind both of the thread's pointers. The previous ones come back at the end, so
// scopes may nest but must end in reverse order.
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

// These two kinds are answered without the topic file, so one answer serves every file. Kinds "k"
// and "r" depend on the file that asks.
bool AskedOfTheOutput(std::string_view question) { return question.starts_with("s\t") || question.starts_with("t\t"); }

// Works out the answer as it is now and compares it with the one stored in field 1. A question
// that cannot be read counts as changed, so its page is made again.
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
        std::string answer;
        // Must come after the translation, as the symbol is digested in the state the translator
        // leaves it.
        AddSymbolAnswer(answer, link, symbol);
        return answer == fields[1];
    }
    // The other kinds have three fields: kind, answer and topic id.
    const std::vector<std::string_view> fields = TabFields(question, 3);
    if (fields.size() != 3) return false;
    const std::string id(fields[2]);
    std::string answer;
    if (kind == "t") AddTopicAnswer(answer, topics.FindTopic(id).get());
    if (kind == "k") return (KeptAnswer(topics, file, id) ? "1" : "0") == fields[1];
    if (kind == "r") AddRelatedAnswer(answer, RelatedNow(file, id));
    if (kind == "t" || kind == "r") return answer == fields[1];
    return false;
}

}  // namespace vessaro
