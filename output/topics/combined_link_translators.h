#pragma once
// Combined link translators: a symbol straight to the link of one output,
// through a symbol link translator and a hyperlink translator; the standard
// one links only to what the library and the output hold.

#include "output/topics/link_translators.h"

namespace vessaro {

class TL1OPascalSymbolTable;

class TVessaro_SimpleCombinedLinkTranslator : public TInterfacedObject, public IVessaro_CombinedLinkTranslator {
public:
    // Both translators are required (assertion).
    TVessaro_SimpleCombinedLinkTranslator(IntfPtr<IVessaro_SymbolLinkTranslator> symbolLinkTranslator,
                                          IntfPtr<IVessaro_HyperLinkTranslator> hyperLinkTranslator);

    std::string SymbolToHyperLink(TqsSymbolName& symbol) override;

protected:
    IntfPtr<IVessaro_SymbolLinkTranslator> symbolLinkTranslator_;
    IntfPtr<IVessaro_HyperLinkTranslator> hyperLinkTranslator_;
};

class TVessaro_StandardCombinedLinkTranslator : public TVessaro_SimpleCombinedLinkTranslator {
public:
    // The symbol table (not owned; it must outlive the translator) and the
    // output's topics are required as well (assertion).
    TVessaro_StandardCombinedLinkTranslator(IntfPtr<IVessaro_SymbolLinkTranslator> symbolLinkTranslator,
                                            IntfPtr<IVessaro_HyperLinkTranslator> hyperLinkTranslator,
                                            const TL1OPascalSymbolTable* symbolTable,
                                            IntfPtr<IVessaro_HelpFileInfo> includedTopics);

    // Empty unless the symbol table holds the symbol (an unresolved type is
    // resolved in place) and the output holds its topic.
    std::string SymbolToHyperLink(TqsSymbolName& symbol) override;

private:
    const TL1OPascalSymbolTable* symbolTable_;
    IntfPtr<IVessaro_HelpFileInfo> includedTopics_;
};

}  // namespace vessaro
