/*
 * The root handles no fields, so a named object's stored form is just its name.
 */
#include "foundation/persistent_object.h"

#include "foundation/filer.h"

namespace vessaro {

void TqsPersistentObject::ReadWrite(IqsFiler&) {}

void TqsNamedPersistentObject::ReadWrite(IqsFiler& filer) {
    TqsPersistentObject::ReadWrite(filer);
    filer.HandleShortString(name_);
}

}  // namespace vessaro
