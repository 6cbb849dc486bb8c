// A parsed unit written in the forms of its cache record.

#include "sourceanalysis/units/unit_stored_forms.h"

#include "foundation/persistence/byte_stream.h"
#include "foundation/persistence/filer.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

UnitStoredForms StoredFormsOf(TOPascal_Unit& unit) {
    UnitStoredForms forms;
    {
        MemoryStream stream;
        L1SaveObjectToDelphiStream(&unit, &stream);
        forms.withoutBodies = stream.Bytes();
    }
    // Writing does not change the implementation; the filer takes a mutable
    // object for both directions.
    if (auto* bodies = const_cast<TOPascal_UnitImplementation*>(unit.Implementation())) {
        MemoryStream stream;
        L1SaveObjectToDelphiStream(bodies, &stream);
        forms.bodies = stream.Bytes();
    }
    return forms;
}

}  // namespace vessaro
