#pragma once
// Conversion of an older project file (".LIBHPJ", ".USERHPJ", ".APPHPJ")
// into a project file of today: its topic and RTF files, outputs with their
// settings, name and Delphi version, and for library projects the component
// images, source directories, defines and database-schema entries.

#include <string>

namespace vessaro {

// Reads the old file and writes the new one. Raises on failure; nothing is
// written then and the old file is untouched. A maps directory of the old
// file is not kept (the project file holds none): a user warning names it.
void ConvertOldProject(const std::string& sourceFile, const std::string& targetFile);

// Whether the name has one of the three old extensions (any letter case).
bool IsOldProjectFile(const std::string& fileName);

}  // namespace vessaro
