// The "ResourceString" object: its current item and symbol.

#include "output/helpsource/objects/resource_string_object.h"

#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

// Gives templates the value of the current resource string. SetResourceString stores the item in
// the base class, and the "Text" query fetches it on each call.
TQ4R_TemplatoObject_ResourceString::TQ4R_TemplatoObject_ResourceString() {
    // The text as declared, unescaped.
    RegisterTextQuery("Text", [this] {
        // With no current item nothing is written.
        if (GetResourceString()) Output(GetResourceString()->Value);
    });
    SortMembers();
}

void TQ4R_TemplatoObject_ResourceString::SetResourceString(TOPascal_ResourceString* item) { SetItem(item); }

TOPascal_ResourceString* TQ4R_TemplatoObject_ResourceString::GetResourceString() const {
    // Relies on SetResourceString having stored the item, since a static cast does not check the
    // type.
    return static_cast<TOPascal_ResourceString*>(Item());
}

void TQ4R_TemplatoObject_ResourceString::FillSymbol(TqsSymbolName& symbol, const std::string& unitName,
                                                    const std::string& name) const {
    symbol.SetAsResourceString(unitName, name);
}

}  // namespace vessaro
