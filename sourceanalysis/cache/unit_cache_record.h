#pragma once
// What every record of a unit cache table holds about its source file.

#include <string>

namespace vessaro {

class CacheTable;

// Sets SourceDateAtParse (the file's modification time; a missing file
// raises), Filename, Unitname and ParseDate (now) of the record being edited
// or appended.
void SetUnitRecordSourceFields(CacheTable& table, const std::string& fileName);

}  // namespace vessaro
