// Symbols to links, unfiltered and filtered by what the output holds.

#include "output/topics/combined_link_translators.h"

#include <memory>
#include <string>

#include "foundation/base/errors.h"
#include "sourceanalysis/model/symbol_name.h"
#include "sourceanalysis/symbols/library_symbol_table.h"

namespace vessaro {

namespace {
// Turns a symbol into a link in two steps: symbol to topic id, then topic id to hyperlink. The
// simple translator does just that, while the standard one goes through FilteredLink, which gives
// an empty string when the symbol table or the output lacks the target. If the thread has a
// LinkLookups set, the standard translator also reports its results there.
constexpr const char* kUnit = "L1Vessaro_LinkTranslators";

std::string FilteredLink(TqsSymbolName& symbol, const TL1OPascalSymbolTable& symbolTable,
                         IVessaro_SymbolLinkTranslator& symbols, IVessaro_HelpFileInfo& topics,
                         IVessaro_HyperLinkTranslator& links) {
    // This check must come first: it may resolve the symbol in place, and the topic id is then
    // made from the resolved symbol.
    if (!symbolTable.ContainsSymbol(symbol)) return {};
    // The id is made once: every link of every page comes here.
    const std::string topicID = symbols.SymbolToTopicID(symbol);
    if (!topics.HasTopic(topicID)) return {};
    return links.TranslateToHyperLink(topicID, {}, false);
}
}  // namespace

// Each thread has its own pointer, null at first, so lookups set on one thread get nothing from
// translators running on another.
constinit thread_local LinkLookups* currentLinkLookups = nullptr;

TVessaro_SimpleCombinedLinkTranslator::TVessaro_SimpleCombinedLinkTranslator(
    IntfPtr<IVessaro_SymbolLinkTranslator> symbolLinkTranslator,
    IntfPtr<IVessaro_HyperLinkTranslator> hyperLinkTranslator)
    : symbolLinkTranslator_(std::move(symbolLinkTranslator)), hyperLinkTranslator_(std::move(hyperLinkTranslator)) {
    // The members are checked, not the parameters, which have been moved from by now.
    QS_ASSERT(symbolLinkTranslator_ != nullptr, kUnit);
    QS_ASSERT(hyperLinkTranslator_ != nullptr, kUnit);
}

std::string TVessaro_SimpleCombinedLinkTranslator::SymbolToHyperLink(TqsSymbolName& symbol) {
    return hyperLinkTranslator_->TranslateToHyperLink(symbolLinkTranslator_->SymbolToTopicID(symbol), {}, false);
}

TVessaro_StandardCombinedLinkTranslator::TVessaro_StandardCombinedLinkTranslator(
    IntfPtr<IVessaro_SymbolLinkTranslator> symbolLinkTranslator,
    IntfPtr<IVessaro_HyperLinkTranslator> hyperLinkTranslator, const TL1OPascalSymbolTable* symbolTable,
    IntfPtr<IVessaro_HelpFileInfo> includedTopics)
    : TVessaro_SimpleCombinedLinkTranslator(std::move(symbolLinkTranslator), std::move(hyperLinkTranslator)),
      symbolTable_(symbolTable),
      includedTopics_(std::move(includedTopics)) {
    QS_ASSERT(symbolTable_ != nullptr, kUnit);
    QS_ASSERT(includedTopics_ != nullptr, kUnit);
}

std::string TVessaro_StandardCombinedLinkTranslator::SymbolToHyperLink(TqsSymbolName& symbol) {
    if (!currentLinkLookups)
        return FilteredLink(symbol, *symbolTable_, *symbolLinkTranslator_, *includedTopics_, *hyperLinkTranslator_);
    // The copy is taken before FilteredLink can change the symbol, so that SymbolLink receives it
    // both as asked and as resolved.
    const std::unique_ptr<TqsSymbolName> asked = symbol.Clone();
    std::string link = FilteredLink(symbol, *symbolTable_, *symbolLinkTranslator_, *includedTopics_, *hyperLinkTranslator_);
    // An empty link is reported too, so lookups that were filtered out are also passed on.
    currentLinkLookups->SymbolLink(*asked, link, symbol);
    return link;
}

}  // namespace vessaro
