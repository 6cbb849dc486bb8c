#pragma once
// The schemas of the older project files, built into the program: library
// help projects (".LIBHPJ", "QSLibraryHelpProject") and application or user
// help projects (".APPHPJ", ".USERHPJ", "QSHelpProject").

namespace vessaro {

class TSGML_DTD;

// Made and prepared on first use, kept to the end of the process (a schema
// name can be prepared once per process).
TSGML_DTD& TheLibraryHelpProjectDTD();
TSGML_DTD& TheHelpProjectDTD();

}  // namespace vessaro
