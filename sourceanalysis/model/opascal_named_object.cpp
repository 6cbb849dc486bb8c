/*
 * Files the fields shared by named model objects, each level calling its base first, so the
 * deprecated hint follows the name and the declaration text comes last.
 */
#include "sourceanalysis/model/opascal_named_object.h"

#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

void TqsPersistentNamedSemanticObject::ReadWrite(IqsFiler& filer) {
    TqsDocumentedPersistentObject::ReadWrite(filer);
    filer.HandleShortString(Name);
}

void TOPascal_NamedSemanticObject::ReadWrite(IqsFiler& filer) {
    TqsPersistentNamedSemanticObject::ReadWrite(filer);
    filer.HandleBoolean(DeprecatedHint);
}

// Null until the unit is set, since the pointer is not filed.
TqsDocumentedPersistentObject* TOPascal_UnitLevelNamedSemanticObject::GetOwner() const { return Unit; }

void TOPascal_UnitLevelNamedSemanticObjectWithDeclaration::ReadWrite(IqsFiler& filer) {
    TOPascal_UnitLevelNamedSemanticObject::ReadWrite(filer);
    filer.HandleMediumString(Declaration);
}

}  // namespace vessaro
