#pragma once
// "Unit": the unit whose topic file is being written, with the lists of its
// classes, interfaces, routines, types, variables, constants and resource
// strings, each enumerated through the object of its kind, and the units its
// interface and implementation sections use (through "Unit_NameOnly").

#include <string>

#include "output/helpsource/documented_object_base.h"

namespace vessaro {

class TOPascal_Unit;
class TOPascal_UnitImplementation;

class TQ4R_TemplatoObject_Unit : public TQ4R_TemplatoObject_Base {
public:
    TQ4R_TemplatoObject_Unit();
    std::string ClassName() const override { return "TQ4R_TemplatoObject_Unit"; }

    // Keeps the unit (nil forgets it), its documentation and its
    // implementation section.
    void SetUnit(TOPascal_Unit* unit);
    TOPascal_Unit* GetUnit() const { return unit_; }
    const TOPascal_UnitImplementation* GetImplementation() const { return implementation_; }

    // The unit's name; empty without one.
    std::string GetName() const override;
    std::string GetUnitName() const override { return GetName(); }
    std::string GetTopicID() override;
    std::string GetTopicURL() override;
    std::string ExampleTopicPrefix() const override { return "u"; }

private:
    void RegisterUnitQueries();
    // The unit, asserted.
    TOPascal_Unit& RequireUnit() const;

    TOPascal_Unit* unit_ = nullptr;
    const TOPascal_UnitImplementation* implementation_ = nullptr;
};

}  // namespace vessaro
