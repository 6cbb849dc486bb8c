// Names and links of unit-level declarations.

#include "output/helpsource/objects/unit_level_declaration_object.h"

#include "foundation/base/errors.h"
#include "output/helpsource/objects/declaration_links.h"
#include "sourceanalysis/model/opascal_named_object.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

namespace {
// Keeps one declaration of a unit as the current item and derives its name, unit name and topic
// links from it. Both links are built through FillSymbol, which the derived class supplies, so
// only the symbol depends on the kind.
constexpr const char* kUnit = "L1Vessaro_TemplatoEngine";
}

void TUnitLevelDeclarationObject::SetItem(TOPascal_UnitLevelNamedSemanticObject* item) {
    item_ = item;
    SetDocObject(item);
}

std::string TUnitLevelDeclarationObject::GetName() const { return item_ ? item_->Name : std::string(); }

std::string TUnitLevelDeclarationObject::GetUnitName() const {
    // Filling the symbol for a link comes through here, so a link needs a current item, whereas
    // GetName alone answers an empty text.
    QS_ASSERT(item_ != nullptr, kUnit);
    QS_ASSERT(item_->Unit != nullptr, kUnit);
    return item_->Unit->Name;
}

std::string TUnitLevelDeclarationObject::GetTopicID() {
    return ScratchSymbolTopicID(HelpSourceEngine(),
                                [this](TqsSymbolName& symbol) { FillSymbol(symbol, GetUnitName(), GetName()); });
}

std::string TUnitLevelDeclarationObject::GetTopicURL() {
    return ScratchSymbolTopicURL(HelpSourceEngine(),
                                 [this](TqsSymbolName& symbol) { FillSymbol(symbol, GetUnitName(), GetName()); });
}

}  // namespace vessaro
