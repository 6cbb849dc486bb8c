#pragma once
// "ResourceString": a resource string of a unit while its topic is written.

#include <string>

#include "output/helpsource/objects/unit_level_declaration_object.h"

namespace vessaro {

class TOPascal_ResourceString;

class TQ4R_TemplatoObject_ResourceString : public TUnitLevelDeclarationObject {
public:
    TQ4R_TemplatoObject_ResourceString();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_ResourceString"; }

    // The current item; nil forgets it.
    void SetResourceString(TOPascal_ResourceString* item);
    TOPascal_ResourceString* GetResourceString() const;
    std::string ExampleTopicPrefix() const override { return "rs"; }

protected:
    void FillSymbol(TqsSymbolName& symbol, const std::string& unitName, const std::string& name) const override;
};

}  // namespace vessaro
