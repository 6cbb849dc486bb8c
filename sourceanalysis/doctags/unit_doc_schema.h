#pragma once
// The schema of unit-documentation files ("QSUnitDoc"), defined in code: the
// summary and description of a unit and one entry per class, interface,
// routine, type, variable and constant, with members, parameters, results,
// exceptions, examples and cross-references. It shares the inline and block
// elements of help-source text.

#include "foundation/documents/schema.h"

namespace vessaro {

class TDTD_QSUnitDoc : public TSGML_DTD {
public:
    // Builds and prepares the schema; a schema name can be prepared once per
    // process, so reach it through TheUnitDocDTD().
    TDTD_QSUnitDoc();

    // The element types the unit-doc readers and writers use most.
    TSGML_DTD_Element* Desc = nullptr;
    TSGML_DTD_Element* Summary = nullptr;
    TSGML_DTD_Element* Example = nullptr;
    TSGML_DTD_Element* SeeAlso = nullptr;
    TSGML_DTD_Element* Classes = nullptr;
    TSGML_DTD_Element* Class = nullptr;
    TSGML_DTD_Element* Interfaces = nullptr;
    TSGML_DTD_Element* Interface = nullptr;
    TSGML_DTD_Element* Properties = nullptr;
    TSGML_DTD_Element* Property = nullptr;
    TSGML_DTD_Element* Methods = nullptr;
    TSGML_DTD_Element* Method = nullptr;
    TSGML_DTD_Element* Events = nullptr;
    TSGML_DTD_Element* Event = nullptr;
    TSGML_DTD_Element* Routines = nullptr;
    TSGML_DTD_Element* Routine = nullptr;
    TSGML_DTD_Element* Types = nullptr;
    TSGML_DTD_Element* Type = nullptr;
    TSGML_DTD_Element* Variables = nullptr;
    TSGML_DTD_Element* Var = nullptr;
    TSGML_DTD_Element* Constants = nullptr;
    TSGML_DTD_Element* Const = nullptr;

private:
    // A collection and its item (Routines/Routine and the like).
    void DefineItemPair(const std::string& collectionName, const std::string& itemName,
                        const std::vector<std::string>& itemChildren, bool isRoutine,
                        TSGML_DTD_Element*& collection, TSGML_DTD_Element*& item);
};

// Made on first use and kept to the end of the process.
TDTD_QSUnitDoc& TheUnitDocDTD();
// Its name, known without making it.
inline constexpr const char* kUnitDocSchemaName = "QSUnitDoc";
// The SeeAlso element type of that schema.
TSGML_DTD_Element* GetSeeAlsoElementType();

}  // namespace vessaro
