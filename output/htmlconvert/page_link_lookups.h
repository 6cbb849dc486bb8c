#pragma once
// The questions a topic file's pages ask of the rest of the output (a
// symbol's link, how the structure spells a topic id, whether it kept a
// topic of the file, a topic's related topics), each with a digest of its
// answer, noted while the pages are made on a work thread. A later build
// whose topics or symbols changed keeps the pages when every question gets
// the answer it got (page_memo.h).
//
// Text of a question (fields separated by tabs, the last the rest):
//   s <tab> <answer> <tab> <kind> <tab> <outer> <tab> <middle> <tab> <inner> <tab> <link text>
//   t|k|r <tab> <answer> <tab> <topic id>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "output/topics/link_translators.h"
#include "output/topicstructure/toc_interfaces.h"

namespace vessaro {

class IVessaro_CombinedLinkTranslator;

class PageLinkLookups final : public LinkLookups {
public:
    PageLinkLookups();
    void SymbolLink(const TqsSymbolName& asked, const std::string& link, const TqsSymbolName& left) override;
    void TopicFound(const std::string& id, IQ4RTOC_Topic* found);
    void TopicKept(const std::string& id, bool kept);
    void RelatedTopics(const std::string& id, const TQ4RTOC_TopicList& related);
    // Each once, in the order first asked; nothing when one holds a line
    // break or a tab where a field ends (the pages are then not kept).
    // Taken once: no more are noted after.
    std::optional<std::vector<std::string>> TakeQuestions();

    // A plain-HTML page of the file: its topic's id, the digest of its topic
    // (page_keeping.h) and the questions asked while it was made (their
    // places in Questions(), each once). Keepable when nothing else went
    // into it: no page made inside it, no picture, no file read.
    struct Page {
        std::string id;
        std::string digest;
        std::vector<std::uint32_t> asked;
        bool keepable = false;
    };
    // The questions asked until EndPage are the page's too.
    int BeginPage(std::string id, std::string digest);
    void EndPage(int page, bool keepable);
    // A page kept as the last build wrote it: the questions it asked then.
    void KeptPage(std::string id, std::string digest, const std::vector<std::string_view>& questions);
    const std::vector<Page>& Pages() const { return pages_; }
    std::vector<Page> TakePages() { return std::move(pages_); }

    // While set, each question asked also goes to asked (none: one that
    // cannot be written), so that what asked it may ask the same again
    // (AskAgain) without working the answers out.
    void CopyQuestionsTo(std::vector<std::optional<std::string>>* asked) { copyTo_ = asked; }
    // Asks the questions again. What asks them the same again keeps
    // askedOf and places between the calls: asked of the same lookups, their
    // places are noted without looking the questions up.
    void AskAgain(const std::vector<std::optional<std::string>>& questions, std::uint64_t& askedOf,
                  std::vector<std::uint32_t>& places);
    // A question could not be written: no more are noted.
    bool Unwritable() const { return unwritable_; }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // A question's text, made in text_ (no copy for one asked before);
    // false when it cannot be written (the pages are then not kept).
    bool SymbolQuestion(const TqsSymbolName& asked, const std::string& link, const TqsSymbolName& left);
    bool TopicQuestion(const std::string& id, IQ4RTOC_Topic* found);
    // Notes the question in text_ made by one of the above (false: unwritable).
    void AskMade(bool writable);
    // Notes a question asked again (none: unwritable).
    void Ask(const std::optional<std::string>& question);
    // Its place in questions_.
    std::uint32_t Add(std::string_view question);
    std::deque<std::string> questions_;  // a question stays where it is: asked_ holds views of them
    std::unordered_map<std::string_view, std::uint32_t, TextHash> asked_;  // its place in questions_
    std::string text_;
    bool unwritable_ = false;
    std::vector<std::optional<std::string>>* copyTo_ = nullptr;
    std::vector<Page> pages_;
    int currentPage_ = -1;
    std::uint64_t id_;  // none other's, none once the questions are taken
};

// The lookups installed on this thread; nullptr when none.
extern constinit thread_local PageLinkLookups* currentPageLinkLookups;

// Installs lookups on this thread (for symbol links too) for the scope's life.
class PageLinkLookupsScope {
public:
    explicit PageLinkLookupsScope(PageLinkLookups& lookups);
    ~PageLinkLookupsScope();
    PageLinkLookupsScope(const PageLinkLookupsScope&) = delete;
    PageLinkLookupsScope& operator=(const PageLinkLookupsScope&) = delete;

private:
    PageLinkLookups* previous_;
    LinkLookups* previousLinks_;
};

// Tell the lookups installed on this thread, if any.
void NoteTopicFound(const std::string& id, IQ4RTOC_Topic* found);
void NoteTopicKept(const std::string& id, bool kept);
void NoteRelatedTopics(const std::string& id, const TQ4RTOC_TopicList& related);

// Whether a question of the topic file's pages gets the answer it got from
// the output's topic structure and link translator now (asked on a thread
// without lookups installed). False for a text that is no question.
bool QuestionStands(std::string_view question, IQ4RTOC& topics, IQ4RTOC_TopicFile* topicFile,
                    IVessaro_CombinedLinkTranslator& translator);
// Whether its answer is one for the pages of every topic file (a symbol's
// link, a topic's spelling), not of the file that asked it.
bool AskedOfTheOutput(std::string_view question);

}  // namespace vessaro
