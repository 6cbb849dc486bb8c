// bench-topic-structure: builds the topic structure of a generated topic
// file (50,000 topics, 200,000 K keywords, one of them shared by 5,000
// topics), collects every topic's related topics and looks every id up
// (as written, in another case and missing) as the pages' links do; prints
// the times.
// Not a test: timings depend on the machine.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/documents/document_tree.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "output/categories/category_system.h"
#include "output/topics/link_translators.h"
#include "output/topicstructure/topic_structure.h"
#include "sourceanalysis/model/symbol_name.h"

using namespace vessaro;

namespace {

// Generates one big topic document as text, parses it, and runs three timed stages against a
// single toc: adding the file, collecting related topics, and looking ids up. The stages must keep
// this order, as the last two read what the first one built. NoLinks stands in for both link
// translators and answers with empty strings. Generating the text, parsing it and building the id
// list happen outside the timed stretches.
class NoLinks : public TInterfacedObject,
                public IVessaro_SymbolLinkTranslator,
                public IVessaro_CombinedLinkTranslator {
public:
    std::string SymbolToTopicID(const TqsSymbolName&) override { return {}; }
    std::string SymbolToHyperLink(TqsSymbolName&) override { return {}; }
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main() {
    constexpr int kTopics = 50000;
    std::string text = "<QSHelpSource>";
    for (int i = 0; i < kTopics; ++i) {
        const std::string n = std::to_string(i);
        // Topic 10 gets the keywords a10;b10;c10;shared and topic 11 gets a11;b11;c11;d11. That
        // makes 200,000 entries but 195,001 distinct words: 150,000 from a, b and c, 45,000 from
        // d, and the shared one.
        text += "<Topic ID=\"T" + n + "\" Title=\"Topic " + n + "\" K=\"a" + n + ";b" + n + ";c" + n + ";" +
                (i % 10 == 0 ? std::string("shared") : "d" + n) + "\"/>";
    }
    text += "</QSHelpSource>";
    RegisterMarkupParser();
    const IntfPtr<IqsQ4RMLDocument> document = LoadDocumentFromString(text, &TheHelpSourceDTD());
    const IntfPtr<TqsCategorySystem> categories(new TqsCategorySystem);
    const IntfPtr<NoLinks> links(new NoLinks);
    TQ4RTOC toc;
    auto start = std::chrono::steady_clock::now();
    // The same object is passed twice because it implements both translator interfaces.
    toc.AddTopicFile("Bench.topics", *document->GetRootElement(), categories.get(), links.get(), links.get());
    std::printf("build structure: %.3f s (%d keywords)\n", Seconds(start), toc.GetKIndex()->GetKeywordCount());
    start = std::chrono::steady_clock::now();
    std::size_t related = 0;
    const IntfPtr<IQ4RTOC_TopicFile> file = toc.GetTopicFile(0);
    for (int i = 0; i < file->GetTopicCount(); ++i) {
        // A fresh list for each topic keeps the sizes separate, so the sum counts each topic's own
        // matches.
        TQ4RTOC_TopicList list;
        file->GetTopic(i)->CollectRelatedTopics(list);
        related += list.size();
    }
    std::printf("related topics of every topic: %.3f s (%zu found)\n", Seconds(start), related);
    std::vector<std::string> ids;
    for (int i = 0; i < kTopics; ++i) {
        const std::string n = std::to_string(i);
        // Three spellings a topic make 150,000 ids, and ten rounds make 1,500,000 look-ups. The
        // third spelling cannot match, since the generated ids are all T and a number.
        ids.push_back("T" + n);
        ids.push_back("t" + n);
        ids.push_back("idh_Missing_" + n);
    }
    start = std::chrono::steady_clock::now();
    std::size_t found = 0;
    for (int round = 0; round < 10; ++round)
        for (const std::string& id : ids) found += toc.HasTopic(id) ? 1 : 0;
    std::printf("look-ups by id: %.3f s (%zu of %zu found)\n", Seconds(start), found, ids.size() * 10);
    return 0;
}
