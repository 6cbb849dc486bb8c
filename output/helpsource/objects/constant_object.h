#pragma once
// "Constant": a global constant of a unit while its topic is written.

#include <string>

#include "output/helpsource/objects/unit_level_declaration_object.h"

namespace vessaro {

class TOPascal_Constant;

class TQ4R_TemplatoObject_Constant : public TUnitLevelDeclarationObject {
public:
    TQ4R_TemplatoObject_Constant();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_Constant"; }

    // The current item; nil forgets it.
    void SetConstant(TOPascal_Constant* item);
    TOPascal_Constant* GetConstant() const;
    std::string ExampleTopicPrefix() const override { return "const"; }

protected:
    void FillSymbol(TqsSymbolName& symbol, const std::string& unitName, const std::string& name) const override;
};

}  // namespace vessaro
