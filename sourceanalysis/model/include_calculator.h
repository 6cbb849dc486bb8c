#pragma once
// Include calculators decide which members a help build documents.

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "sourceanalysis/model/opascal_routines.h"

namespace vessaro {

class TOPascal_Property;
class TOPascal_Event;
class TOPascal_Method;
class TOPascal_MethodGroup;

class IQ4RIncludeCalculator : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{FED74223-9D75-4249-B290-71DA79747D7F}");

    virtual bool IncludeProperty(const TOPascal_Property* property) = 0;
    virtual bool IncludeMethod(const TOPascal_Method* method) = 0;
    virtual bool IncludeMethodGroup(const TOPascal_MethodGroup* group) = 0;
    virtual bool IncludeEvent(const TOPascal_Event* event) = 0;
};

// Accepts included members of at least the minimum visibility (a method
// group: some overload of at least that visibility). Members must not be
// null.
class TQ4RTrivialIncludeCalculator : public TInterfacedObject, public IQ4RIncludeCalculator {
public:
    explicit TQ4RTrivialIncludeCalculator(TOPascal_Visibility minimumVisibility) : minimum_(minimumVisibility) {}

    bool IncludeProperty(const TOPascal_Property* property) override;
    bool IncludeMethod(const TOPascal_Method* method) override;
    bool IncludeMethodGroup(const TOPascal_MethodGroup* group) override;
    bool IncludeEvent(const TOPascal_Event* event) override;

private:
    TOPascal_Visibility minimum_;
};

class TQ4RIncludeCalculator_IncludeEverything : public TInterfacedObject, public IQ4RIncludeCalculator {
public:
    bool IncludeProperty(const TOPascal_Property*) override { return true; }
    bool IncludeMethod(const TOPascal_Method*) override { return true; }
    bool IncludeMethodGroup(const TOPascal_MethodGroup*) override { return true; }
    bool IncludeEvent(const TOPascal_Event*) override { return true; }
};

}  // namespace vessaro
