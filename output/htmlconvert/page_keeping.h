#pragma once
// The pages of a changed topic file that stand as the last build wrote them:
// a plain-HTML page made from a topic whose text (with its place among its
// ancestors) is what it was, and whose questions get the answers they got,
// is not made again; the other pages of the file are.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "output/topicstructure/toc_interfaces.h"

namespace vessaro {

class IVessaro_CombinedLinkTranslator;
class TSGML_element;
struct TopicFilePages;

// A digest of all a plain-HTML page takes from its topic file: the topic's
// id, the names and attributes of the topic's ancestors, and the topic's
// subtree as the builder reads it (names, attributes, text, references,
// comments, processing instructions, in order).
std::string TopicPageDigest(const TSGML_element& topic, const std::string& id);

// The pages of one topic file, as the last build's memo entry of it tells.
class KeptPages {
public:
    // entry: the last memo's of the file, with its questions known (else
    // none stands); questions: that memo's by number; askAgain: the output's
    // digest changed, so each question is asked again; answers (may be nil):
    // the answers of the questions every file gets one answer to, by number
    // (1 stands, -1 does not, 0 not asked yet), shared by the threads, each
    // answer kept once asked.
    KeptPages(const TopicFilePages& entry, const std::vector<std::string_view>& questions,
              std::vector<std::atomic<signed char>>* answers, bool askAgain, IQ4RTOC* topics,
              IVessaro_CombinedLinkTranslator* translator, const std::string& file);
    ~KeptPages();
    KeptPages(const KeptPages&) = delete;
    KeptPages& operator=(const KeptPages&) = delete;

    bool Empty() const { return records_.empty(); }
    // The questions the page of topic id asked last time, when it stands:
    // the last build wrote that page (path) from this file, from a topic of
    // the same digest, and each of its questions gets the answer it got.
    // Asked on the converting thread, its lookups set aside meanwhile.
    std::optional<std::vector<std::string_view>> Stands(const std::string& id, const std::string& digest,
                                                        const std::string& path);

private:
    struct Record {
        std::string_view digest;
        std::vector<std::uint32_t> numbers;  // of the memo's questions
    };
    std::unordered_map<std::string_view, Record> records_;  // by topic id
    std::unordered_set<std::string_view> pages_;
    const std::vector<std::string_view>& questions_;
    std::vector<std::atomic<signed char>>* answers_;
    bool askAgain_;
    IQ4RTOC* topics_;
    IVessaro_CombinedLinkTranslator* translator_;
    IntfPtr<IQ4RTOC_TopicFile> topicFile_;
};

}  // namespace vessaro
