#pragma once
// "OtherType": a type other than a class, interface or event type of a unit while its topic is written.

#include <string>

#include "output/helpsource/objects/unit_level_declaration_object.h"

namespace vessaro {

class TOPascal_OtherType;

class TQ4R_TemplatoObject_OtherType : public TUnitLevelDeclarationObject {
public:
    TQ4R_TemplatoObject_OtherType();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_OtherType"; }

    // The current item; nil forgets it.
    void SetOtherType(TOPascal_OtherType* item);
    TOPascal_OtherType* GetOtherType() const;
    std::string ExampleTopicPrefix() const override { return "t"; }

protected:
    void FillSymbol(TqsSymbolName& symbol, const std::string& unitName, const std::string& name) const override;
};

}  // namespace vessaro
