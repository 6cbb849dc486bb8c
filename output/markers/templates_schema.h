#pragma once
// "QSTemplates": the built-in schema of template collections, files of named
// "Template" elements whose text is taken as it stands.

#include "foundation/documents/schema.h"

namespace vessaro {

class IQ4XStandardComponentFactory;

class TDTD_Templates : public TSGML_DTD {
public:
    // Prepares the schema; reach it through TheTemplatesDTD.
    TDTD_Templates();
};

// Made on first use and kept to the end of the process.
TSGML_DTD& TheTemplatesDTD();
// Its name, known without making it.
inline constexpr const char* kTemplatesSchemaName = "QSTemplates";

// Registers the schema as a component of "Q4RSchemas".
void RegisterTemplatesSchema(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
