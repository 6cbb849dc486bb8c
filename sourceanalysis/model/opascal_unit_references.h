#pragma once
// The uses and used-by links between units of a build, filled when the unit
// structure links its units. Not stored.

#include <memory>
#include <string>

#include "foundation/base/object.h"
#include "sourceanalysis/model/owned_name_list.h"

namespace vessaro {

class TOPascal_Unit;

class TOPascal_UnitReference : public TObject {
public:
    // The resolved unit's name, else the kept name.
    std::string GetUnitName() const;
    // Raises when a unit is set and the name is not exactly its name.
    void SetName(const std::string& name);
    TOPascal_Unit* GetUnit() const { return unit_; }
    // Forgets the kept name.
    void SetUnit(TOPascal_Unit* unit);

    // The use stands in the interface section.
    bool InInterface = false;
    // Made by linking.
    bool Linked = false;

private:
    std::string unitName_;
    TOPascal_Unit* unit_ = nullptr;
};

class TOPascal_UnitReferences : public TObject {
public:
    TOPascal_UnitReferences();

    // A reference to the unit when one is given, else to the name, inserted
    // at the sorted place of its unit name.
    TOPascal_UnitReference* Add(const std::string& name, TOPascal_Unit* unit);
    int Count() const { return references_->Count(); }
    TOPascal_UnitReference* GetReference(int index) const;

private:
    TOwnedNameList references_;
};

}  // namespace vessaro
