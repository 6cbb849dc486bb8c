// Topic files: built into a topic structure (with a category system whose
// contents a CategoryTOC lays out); every topic's related topics are
// gathered and every topic found again by its id. The doc comment places
// the file closes with are read, and written and read again the same.

#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "framework/components/silent_status_reporter.h"
#include "output/categories/category_system.h"
#include "output/topics/doc_comment_places.h"
#include "output/topics/link_translators.h"
#include "output/topicstructure/topic_structure.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro::fuzz {

namespace {

// One object answers both translator interfaces, so the same `links` can be passed for both
// translator arguments of the build. A symbol whose simple name is TFuzz gets the topic id
// IDH_TFuzz and the link TFuzz.htm.
class FuzzLinks : public TInterfacedObject,
                  public IVessaro_SymbolLinkTranslator,
                  public IVessaro_CombinedLinkTranslator {
public:
    std::string SymbolToTopicID(const TqsSymbolName& symbol) override { return "IDH_" + symbol.GetSimpleName(); }
    std::string SymbolToHyperLink(TqsSymbolName& symbol) override { return symbol.GetSimpleName() + ".htm"; }
};

}  // namespace

int TopicStructure(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    // The build takes file names rather than text, so the input has to be on disk first.
    const std::string file = WriteScratchFile("fuzz.topics", AsText(data, size));
    const IntfPtr<TqsCategorySystem> categories(new TqsCategorySystem);
    const IntfPtr<IqsCategory> category = categories->CreateCategory(nullptr, "Fuzz");
    const IntfPtr<IqsCategoryEntry> entry = categories->CreateEntry();
    auto symbol = std::make_unique<TqsSymbolName>();
    symbol->SetAsClass("U", "TFuzz");
    // The entry takes the symbol over; `symbol` is null from here on.
    entry->SetSymbol(std::move(symbol));
    category->AddEntry(entry.get());
    const IntfPtr<FuzzLinks> links(new FuzzLinks);
    const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
    // Declared outside the lambda because the loops below walk it after the build.
    TQ4RTOC toc;
    Expect([&] {
        toc.BuildTopicStructure(true, "fuzz.hlp", {file}, categories.get(), *reporter, nullptr, links.get(),
                                links.get());
    });
    for (int f = 0; f < toc.GetTopicFileCount(); ++f) {
        const IntfPtr<IQ4RTOC_TopicFile> topics = toc.GetTopicFile(f);
        for (int i = 0; i < topics->GetTopicCount(); ++i) {
            const IntfPtr<IQ4RTOC_Topic> topic = topics->GetTopic(i);
            TQ4RTOC_TopicList related;
            topic->CollectRelatedTopics(related);
            for (const auto& other : related)
                if (other.get() == topic.get()) Finding("a topic is its own related topic");
            // A topic without an id has nothing to look up. The topic found is not compared with
            // this one, so topics sharing an id pass as long as one of them is found.
            if (!topic->GetID().empty() && !toc.FindTopic(topic->GetID())) Finding("a topic is not found by its id");
        }
    }
    // From here the same bytes are read a second time, as doc comment places, independently of the
    // build above.
    const std::vector<DocCommentLines> places = ReadDocCommentPlaces(AsText(data, size));
    std::string placeFile;
    int line = 0;
    int column = 0;
    for (const DocCommentLines& lines : places) {
        // lastLine is inclusive: it must itself belong to a place, though not necessarily to this
        // one.
        if (DocCommentPlaceOfLine(places, lines.lastLine).empty()) Finding("a noted line has no place");
        // The split parts are not looked at; the call is made to run the splitter on each place
        // read.
        SplitDocCommentPlace(lines.place, placeFile, line, column);
    }
    const std::vector<DocCommentLines> again = ReadDocCommentPlaces(DocCommentPlacesComment(places));
    if (again.size() != places.size()) Finding("doc comment places written are not read back");
    // Both sizes bound the index, so the comparison stays inside both lists even when their counts
    // differ.
    for (std::size_t i = 0; i < again.size() && i < places.size(); ++i)
        if (again[i].place != places[i].place || again[i].firstLine != places[i].firstLine ||
            again[i].lastLine != places[i].lastLine)
            Finding("a doc comment place written is read back otherwise");
    return 0;
}

}  // namespace vessaro::fuzz
