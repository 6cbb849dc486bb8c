// Topic files into WinHelp RTF: a help-source document converted with the
// topic structure built from it, as a WinHelp output converts its topic
// files. Unless the document writes raw RTF or macros of its own, the RTF
// written must keep its groups balanced.

#include <cstdio>
#include <string>

#include "foundation/base/ansi_text.h"
#include "foundation/files/file_io.h"
#include "framework/components/q4x_strings.h"
#include "framework/components/silent_status_reporter.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/markup_fuzzing.h"
#include "output/categories/category_system.h"
#include "output/rtfconvert/help_source_converter.h"
#include "output/rtfconvert/rtf_conversion.h"
#include "output/topics/link_translators.h"
#include "output/topicstructure/topic_structure.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro::fuzz {

namespace {

class RTFFuzzLinks : public TInterfacedObject,
                     public IVessaro_SymbolLinkTranslator,
                     public IVessaro_CombinedLinkTranslator {
public:
    std::string SymbolToTopicID(const TqsSymbolName& symbol) override { return "IDH_" + symbol.GetSimpleName(); }
    std::string SymbolToHyperLink(TqsSymbolName& symbol) override { return "IDH_" + symbol.GetSimpleName(); }
};

// False when a closing brace has no group to close or a group stays open.
bool GroupsBalanced(const std::string& rtf) {
    long depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}' && --depth < 0) {
            return false;
        }
    }
    return depth == 0;
}

}  // namespace

int RTFConverter(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string_view text = AsText(data, size);
    if (TooManyTagOpeners(text, kMaxMarkupTagOpeners)) return 0;
    const std::string source = WriteScratchFile("fuzz.topics", text);
    const std::string target = ScratchDirectory() + "/fuzz.rtf";
    std::remove(target.c_str());
    const IntfPtr<RTFFuzzLinks> links(new RTFFuzzLinks);
    const IntfPtr<TqsCategorySystem> categories(new TqsCategorySystem);
    const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
    TQ4RTOC toc;
    bool parsed = false;
    Expect([&] {
        toc.BuildTopicStructure(true, "fuzz.hlp", {source}, categories.get(), *reporter, nullptr, links.get(),
                                links.get());
        parsed = true;
    });
    if (!parsed) return 0;
    const IntfPtr<TqsHelp_SGMLHelpSource> converter(new TqsHelp_SGMLHelpSource);
    converter->SetLinkTranslators(links, links);
    const IntfPtr<TQ4XStrings> sources(new TQ4XStrings), targets(new TQ4XStrings), written(new TQ4XStrings);
    sources->Add(source);
    targets->Add(target);
    Expect([&] { ConvertTopicFiles(*converter, *sources, *targets, toc, *written, *reporter, nullptr); });
    if (written->GetCount() != 1) return 0;
    const std::string lower = AnsiLowerCase(text);
    if (lower.find("rtf") == std::string::npos && lower.find("button") == std::string::npos &&
        !GroupsBalanced(ReadFileBytes(target)))
        Finding("the RTF written leaves its groups unbalanced");
    return 0;
}

}  // namespace vessaro::fuzz
