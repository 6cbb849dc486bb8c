// The "Variable" object: its current item and symbol.

#include "output/helpsource/objects/variable_object.h"

#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

// Adds the declaration text and the variable's symbol to the shared unit-level declaration object,
// which keeps the item and builds the name and topic links from it.
TQ4R_TemplatoObject_VariableDeclaration::TQ4R_TemplatoObject_VariableDeclaration() {
    // As declared, unescaped.
    RegisterTextQuery("Declaration", [this] {
        if (GetVariable()) Output(GetVariable()->Declaration);
    });
    SortMembers();
}

void TQ4R_TemplatoObject_VariableDeclaration::SetVariable(TOPascal_VariableDeclaration* item) { SetItem(item); }

TOPascal_VariableDeclaration* TQ4R_TemplatoObject_VariableDeclaration::GetVariable() const {
    // The base class keeps the item under its general type; the unchecked cast holds as long as
    // items come in through SetVariable.
    return static_cast<TOPascal_VariableDeclaration*>(Item());
}

void TQ4R_TemplatoObject_VariableDeclaration::FillSymbol(TqsSymbolName& symbol, const std::string& unitName,
                                                         const std::string& name) const {
    symbol.SetAsVariable(unitName, name);
}

}  // namespace vessaro
