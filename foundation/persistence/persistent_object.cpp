/*
 * The root class stores nothing; a named object adds only its name, as a short string.
 */
#include "foundation/persistence/persistent_object.h"

#include "foundation/persistence/filer.h"

namespace vessaro {

void TqsPersistentObject::ReadWrite(IqsFiler&) {}

void TqsNamedPersistentObject::ReadWrite(IqsFiler& filer) {
    TqsPersistentObject::ReadWrite(filer);
    filer.HandleShortString(name_);
}

}  // namespace vessaro
