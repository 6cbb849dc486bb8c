#pragma once
// What the objects of unit-level types, variables, constants and resource
// strings share: one declaration of a unit as the current item, named by
// its own name and linked through a symbol of its kind.

#include <string>

#include "output/helpsource/documented_object_base.h"

namespace vessaro {

class TOPascal_UnitLevelNamedSemanticObject;
class TqsSymbolName;

class TUnitLevelDeclarationObject : public TQ4R_TemplatoObject_Base {
public:
    // The declaration's name; empty without one.
    std::string GetName() const override;
    // The declaring unit's name (the declaration and its unit asserted).
    std::string GetUnitName() const override;
    std::string GetTopicID() override;
    std::string GetTopicURL() override;

protected:
    // Keeps the declaration (may be nil) and its documentation.
    void SetItem(TOPascal_UnitLevelNamedSemanticObject* item);
    TOPascal_UnitLevelNamedSemanticObject* Item() const { return item_; }
    // Sets the symbol of the declaration's kind.
    virtual void FillSymbol(TqsSymbolName& symbol, const std::string& unitName, const std::string& name) const = 0;

private:
    TOPascal_UnitLevelNamedSemanticObject* item_ = nullptr;
};

}  // namespace vessaro
