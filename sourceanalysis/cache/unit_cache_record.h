#pragma once
// What every record of a unit cache table holds about its source file, and
// the stamp of the file that a unit-docs record was read from.

#include <cstdint>
#include <string>

namespace vessaro {

class CacheTable;
struct SourceStamp;

// Sets SourceDateAtParse (the file's modification time; a missing file
// raises), Filename, Unitname and ParseDate (now) of the record being edited
// or appended.
void SetUnitRecordSourceFields(CacheTable& table, const std::string& fileName);
// The same with the file's time and now taken already (SourceFileSecondsOrRaise
// and NowSeconds, cache_dates.h), for a record written on another thread.
void SetUnitRecordSourceFields(CacheTable& table, const std::string& fileName, std::int64_t sourceSeconds,
                               std::int64_t parseSeconds);

// Sets SourceNanoseconds and SourceSize of the record being edited or
// appended (a table of the "BinaryUnitDoc" layout).
void SetUnitRecordSourceStamp(CacheTable& table, const SourceStamp& stamp);
// The current record was read from the file as it is stamped now: its
// stamp is there and equals the one given, to the nanosecond and byte.
bool UnitRecordHasSourceStamp(const CacheTable& table, const SourceStamp& stamp);

}  // namespace vessaro
