#pragma once
// "Variable": a global variable of a unit while its topic is written.

#include <string>

#include "output/helpsource/objects/unit_level_declaration_object.h"

namespace vessaro {

class TOPascal_VariableDeclaration;

class TQ4R_TemplatoObject_VariableDeclaration : public TUnitLevelDeclarationObject {
public:
    TQ4R_TemplatoObject_VariableDeclaration();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_VariableDeclaration"; }

    // The current item; nil forgets it.
    void SetVariable(TOPascal_VariableDeclaration* item);
    TOPascal_VariableDeclaration* GetVariable() const;
    std::string ExampleTopicPrefix() const override { return "var"; }

protected:
    void FillSymbol(TqsSymbolName& symbol, const std::string& unitName, const std::string& name) const override;
};

}  // namespace vessaro
