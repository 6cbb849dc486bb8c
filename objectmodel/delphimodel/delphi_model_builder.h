#pragma once
// Fills the object-model namespace "Delphi" from the unit structure of a
// build: one DelphiCode object with one Unit object per unit, each with its
// classes, interfaces, routines, variables, constants, other types and
// resource strings, the members of classes and interfaces, and a Doc object
// for every item that has doc tags.

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

class IQ4RUnitStructure;
class IQ4XStatusReporter;
class TOPascal_Unit;

class IqsDelphiModelUnitAdder : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{9F289088-1337-4B06-9056-0A80893CFEBA}");
    // A new Unit object in the DelphiCode object's Units, filled from the unit.
    virtual IntfPtr<IQ4X_Object> AddUnit(TOPascal_Unit* unit, IQ4X_Object* delphiCode) = 0;
};

class IqsDelphiModelBuilder : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{0EEF0A7C-616B-4647-9B3C-BB4C496DBCE8}");
    // One Unit object per unit of the structure, in index order, with the
    // progress (one step per unit, the unit's name as text) on the reporter.
    // All three are required (assertions).
    virtual void BuildModel(IQ4RUnitStructure* structure, IQ4XStatusReporter* reporter,
                            IQ4X_Object* delphiCode) = 0;
};

class TqsDelphiModelBuilder final : public TInterfacedObject,
                                    public IqsDelphiModelUnitAdder,
                                    public IqsDelphiModelBuilder {
public:
    IntfPtr<IQ4X_Object> AddUnit(TOPascal_Unit* unit, IQ4X_Object* delphiCode) override;
    void BuildModel(IQ4RUnitStructure* structure, IQ4XStatusReporter* reporter, IQ4X_Object* delphiCode) override;
};

// Deletes every DelphiCode object (and what its relations delete with it)
// inside the log task "Clearing old ObjectModel" and makes one new, empty.
IntfPtr<IQ4X_Object> NewDelphiCode();

// Waits for a model being filled beside (delphi_model_beside.h), then
// deletes every DelphiCode object (and what its relations delete with it)
// inside the log task "Clearing old ObjectModel", then builds one new
// DelphiCode object from the structure and traces the universe population.
// Returns the new DelphiCode object. The structure and the reporter are
// required, and so is the object-models service (assertions).
IntfPtr<IQ4X_Object> BuildDelphiModel(IQ4RUnitStructure* structure, IQ4XStatusReporter* reporter);

}  // namespace vessaro
