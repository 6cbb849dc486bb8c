// Filling the symbol names of members and translating them.

#include "output/helpsource/members/member_symbol_links.h"

#include "foundation/base/errors.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/topics/link_translators.h"
#include "sourceanalysis/model/opascal_class_or_interface.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

TqsSymbolName& FillMemberSymbol(TqsVessaro_TemplatoEngine& engine, TMemberSymbolKind kind,
                                const TOPascal_ClassOrInterface& owner, const std::string& memberName) {
    const TOPascal_Unit* unit = owner.GetUnit();
    QS_ASSERT(unit != nullptr, "L1Vessaro_TemplatoEngine");
    TqsSymbolName& symbol = engine.GetScratchSymbolName();
    switch (kind) {
        case TMemberSymbolKind::Property:
            symbol.SetAsProperty(unit->Name, owner.Name, memberName, owner.IsClass());
            break;
        case TMemberSymbolKind::Method:
            symbol.SetAsMethod(unit->Name, owner.Name, memberName, owner.IsClass());
            break;
        case TMemberSymbolKind::Event:
            symbol.SetAsEvent(unit->Name, owner.Name, memberName, owner.IsClass());
            break;
    }
    return symbol;
}

std::string SymbolTopicID(TqsVessaro_TemplatoEngine& engine, const TqsSymbolName& symbol) {
    return engine.GetSymbolLinkTranslator().SymbolToTopicID(symbol);
}

std::string SymbolTopicURL(TqsVessaro_TemplatoEngine& engine, TqsSymbolName& symbol) {
    return engine.GetCombinedLinkTranslator().SymbolToHyperLink(symbol);
}

}  // namespace vessaro
