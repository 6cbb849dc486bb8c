#pragma once
// The schemas defined in code: "QSHelpSource", the document type of topic
// files and of the template engine's output, and the meta-schema "QSSchema"
// in which schema files are written. The inline and block elements of
// help-source text are shared with the unit-doc schema.

#include "foundation/documents/schema.h"

namespace vessaro {

// Sets the schema's common child list (58 names, plus xJump when asked) and
// defines the shared element types; with withXJump also the deprecated xJump.
void DefineHelpSourceInlineElements(TSGML_DTD& schema, bool withXJump);

// Both constructors prepare the schema, and a schema name can be prepared
// once per process: reach them through the accessors below.
class TDTD_HelpSource : public TSGML_DTD {
public:
    TDTD_HelpSource();
};

class TDTD_QSSchema : public TSGML_DTD {
public:
    TDTD_QSSchema();
};

// Made on first use and kept to the end of the process.
TSGML_DTD& TheHelpSourceDTD();
// The schema that schema files are parsed with.
TSGML_DTD& TheQSSchemaDTD();

}  // namespace vessaro
