#pragma once
// The standard symbol link translator: the topic id of a symbol of any kind.

#include "output/topics/link_translators.h"

namespace vessaro {

// S(x) of database ids: every blank, "%" and "." becomes "_".
std::string DatabaseTopicIDPart(std::string_view text);

class TVessaro_StandardSymbolLinkTranslator : public TInterfacedObject, public IVessaro_SymbolLinkTranslator {
public:
    // An unresolved type has no id (a trace line says so): resolve it
    // through the symbol table first. Kinds past 18 are an assertion.
    std::string SymbolToTopicID(const TqsSymbolName& symbol) override;
};

}  // namespace vessaro
