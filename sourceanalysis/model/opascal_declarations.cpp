/*
 * Reads or writes the extra fields of three unit-level declarations; each override handles the
 * inherited record first, so the order of the calls is the stored layout in both directions.
 */
#include "sourceanalysis/model/opascal_declarations.h"

namespace vessaro {

void TOPascal_OtherType::ReadWrite(IqsFiler& filer) {
    TOPascal_UnitLevelNamedSemanticObjectWithDeclaration::ReadWrite(filer);
    filer.HandleByte(KindFlag);
}

void TOPascal_ResourceString::ReadWrite(IqsFiler& filer) {
    TOPascal_UnitLevelNamedSemanticObject::ReadWrite(filer);
    filer.HandleMediumString(Value);
}

void TOPascal_EventType::ReadWrite(IqsFiler& filer) {
    TOPascal_UnitLevelNamedSemanticObject::ReadWrite(filer);
    filer.HandleByte(IsProcedure);
    filer.HandleShortString(ResultType);
    filer.HandleMediumString(Parameters);
}

}  // namespace vessaro
