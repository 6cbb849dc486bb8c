// The "Constant" object: its current item and symbol.

#include "output/helpsource/objects/constant_object.h"

#include "foundation/documents/markup_escaping.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

TQ4R_TemplatoObject_Constant::TQ4R_TemplatoObject_Constant() {
    // With "&" and "<" escaped, as string constants often hold them.
    RegisterTextQuery("Declaration", [this] {
        if (GetConstant()) Output(EscapeCharacterData(GetConstant()->Declaration));
    });
    SortMembers();
}

void TQ4R_TemplatoObject_Constant::SetConstant(TOPascal_Constant* item) { SetItem(item); }

TOPascal_Constant* TQ4R_TemplatoObject_Constant::GetConstant() const { return static_cast<TOPascal_Constant*>(Item()); }

void TQ4R_TemplatoObject_Constant::FillSymbol(TqsSymbolName& symbol, const std::string& unitName,
                                              const std::string& name) const {
    symbol.SetAsConstant(unitName, name);
}

}  // namespace vessaro
