/*
 * Links a unit to others, by pointer when the unit is given and else by bare name, in a list that
 * owns its references and is ordered by unit name. Each reference is filled before it goes in,
 * because its sort key is read back from it.
 */
#include "sourceanalysis/model/opascal_unit_references.h"

#include "foundation/base/errors.h"
#include "sourceanalysis/model/name_search.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

std::string TOPascal_UnitReference::GetUnitName() const { return unit_ ? unit_->Name : unitName_; }

void TOPascal_UnitReference::SetName(const std::string& name) {
    if (unit_) {
        if (name != unit_->Name)
            RaiseInternalError("\"cached\" name differs from object's name.", "TOPascal_UnitReference.SetName");
        return;
    }
    unitName_ = name;
}

void TOPascal_UnitReference::SetUnit(TOPascal_Unit* unit) {
    unit_ = unit;
    // After a null unit the reference has neither pointer nor name, and GetUnitName gives an empty
    // string.
    unitName_.clear();
}

TOPascal_UnitReferences::TOPascal_UnitReferences() : references_(NewOwnedNameList()) {}

TOPascal_UnitReference* TOPascal_UnitReferences::Add(const std::string& name, TOPascal_Unit* unit) {
    auto reference = std::make_unique<TOPascal_UnitReference>();
    if (unit)
        reference->SetUnit(unit);
    else
        reference->SetName(name);
    InsertSorted(*references_, reference->GetUnitName(), reference.get());
    return reference.release();
}

TOPascal_UnitReference* TOPascal_UnitReferences::GetReference(int index) const {
    return ItemAt<TOPascal_UnitReference>(*references_, index);
}

}  // namespace vessaro
