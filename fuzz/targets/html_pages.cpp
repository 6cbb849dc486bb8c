// Topic files converted to plain-HTML pages and contents with the shipped
// templates: every page and the contents page must read back through the
// markup tokenizer (unless the topic file asks for raw HTML, which is
// written as it stands), and no page may be written outside the output
// directory.

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/base/ansi_text.h"
#include "framework/components/silent_status_reporter.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "output/categories/category_system.h"
#include "output/contents/toc_writer_plainhtml.h"
#include "output/htmlconvert/dead_links.h"
#include "output/htmlconvert/html_builder.h"
#include "output/htmlconvert/page_template_engine.h"
#include "output/topics/link_translators.h"
#include "output/topicstructure/topic_structure.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro::fuzz {

namespace {

// Turns the fuzz input, taken as one topic file, into HTML pages and a contents page, then checks
// what landed on disk. BuildTopicStructure fills the toc from the scratch file first, because the
// page builder and the contents writer both work from it. PageLinks makes each ID and page name
// from the symbol's simple name alone, so Foo becomes IDH_Foo and Foo.htm without a lookup. The
// check for stray files runs even when the conversion stopped early, while the read-back check
// needs a finished one.
class PageLinks : public TInterfacedObject,
                  public IVessaro_SymbolLinkTranslator,
                  public IVessaro_CombinedLinkTranslator {
public:
    std::string SymbolToTopicID(const TqsSymbolName& symbol) override { return "IDH_" + symbol.GetSimpleName(); }
    std::string SymbolToHyperLink(TqsSymbolName& symbol) override { return symbol.GetSimpleName() + ".htm"; }
};

const std::string kTemplates = std::string(VESSARO_SCHEMAS_DIR) + "/../Templates/";

}  // namespace

int HtmlPages(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string text(AsText(data, size));
    if (TooManyTagOpeners(text, 2000)) return 0;
    const std::string root = ScratchDirectory() + "/html";
    const std::string pages = root + "/pages";
    // Starts from an empty tree, otherwise a file left by an earlier input would be reported
    // against this one.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(pages);
    const std::string file = WriteScratchFile("fuzz.topics", text);
    const IntfPtr<TqsCategorySystem> categories(new TqsCategorySystem);
    const IntfPtr<PageLinks> links(new PageLinks);
    const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
    TQ4RTOC toc;
    bool built = false;
    Expect([&] {
        toc.BuildTopicStructure(true, "fuzz.chm", {file}, categories.get(), *reporter, nullptr, links.get(),
                                links.get());
        TqsPlainHTMLBuilder builder(kTemplates + "elementstyles/DefaultHTMLStyles.tpl");
        builder.PageTemplates().PreparePageTemplates(kTemplates + "Delphi/HTML/Standard_HTMLPageDef.tpl");
        THTMLConversion conversion;
        conversion.TopicFiles = {file};
        conversion.TopicStructure = &toc;
        conversion.OutputDirectory = pages;
        conversion.LinkTranslator = links;
        builder.ConvertTopicFiles(conversion);
        TqsVessaro_TocWriter_PlainHTML contents;
        contents.WriteTOC(&toc, file, pages + "/_toc.htm", nullptr);
        built = true;
    });
    // The root was made with nothing but "pages" in it, so any other entry came from this
    // conversion: a page named ../x.htm would land here.
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (entry.path().filename() != "pages") Finding("a page was written outside the output directory");
    // The search ignores case and looks at the whole text, so the word skips the read-back check
    // even where it stands in ordinary prose.
    if (!built || UpperCase(text).find("RAWHTML") != std::string::npos) return 0;
    // Only unreadable pages count. Dead links are no finding, since PageLinks names pages that
    // need not exist.
    const TDeadLinkReport report = FindDeadLinks(pages);
    if (!report.Unreadable.empty()) Finding("a written page does not read back: " + report.Unreadable.front());
    return 0;
}

}  // namespace vessaro::fuzz
