// The "OtherType" object: its current item and symbol.

#include "output/helpsource/objects/other_type_object.h"

#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

TQ4R_TemplatoObject_OtherType::TQ4R_TemplatoObject_OtherType() { SortMembers(); }

void TQ4R_TemplatoObject_OtherType::SetOtherType(TOPascal_OtherType* item) { SetItem(item); }

TOPascal_OtherType* TQ4R_TemplatoObject_OtherType::GetOtherType() const {
    return static_cast<TOPascal_OtherType*>(Item());
}

void TQ4R_TemplatoObject_OtherType::FillSymbol(TqsSymbolName& symbol, const std::string& unitName,
                                               const std::string& name) const {
    symbol.SetAsOtherType(unitName, name);
}

}  // namespace vessaro
