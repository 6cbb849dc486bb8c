// Topic ids and links of declarations through the engine's scratch symbol.

#include "output/helpsource/objects/declaration_links.h"

#include "output/helpsource/vessaro_templato_engine.h"
#include "output/topics/link_translators.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

// Lets the caller fill the engine's scratch symbol, then translates it at once. The symbol is
// shared, so a filler must not call these functions itself.
std::string ScratchSymbolTopicID(TqsVessaro_TemplatoEngine& engine, const TSymbolFiller& fill) {
    TqsSymbolName& symbol = engine.GetScratchSymbolName();
    fill(symbol);
    return engine.GetSymbolLinkTranslator().SymbolToTopicID(symbol);
}

std::string ScratchSymbolTopicURL(TqsVessaro_TemplatoEngine& engine, const TSymbolFiller& fill) {
    TqsSymbolName& symbol = engine.GetScratchSymbolName();
    // Nothing clears the symbol beforehand, so the filler has to set it completely.
    fill(symbol);
    return engine.GetCombinedLinkTranslator().SymbolToHyperLink(symbol);
}

}  // namespace vessaro
