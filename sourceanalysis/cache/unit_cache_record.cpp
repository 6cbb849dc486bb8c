/*
 * Fills in and compares the source-file fields of a unit cache record. The setters only set values
 * on the record, so the caller must have begun the edit or append and must finish it. The time
 * fields and the stamp are set by separate calls; neither sets the other.
 */
#include "sourceanalysis/cache/unit_cache_record.h"

#include "foundation/files/file_names.h"
#include "sourceanalysis/cache/cache_dates.h"
#include "sourceanalysis/cache/cache_table.h"

namespace vessaro {

namespace {
constexpr const char* kNanosecondsField = "SourceNanoseconds";
constexpr const char* kSizeField = "SourceSize";
}  // namespace

void SetUnitRecordSourceFields(CacheTable& table, const std::string& fileName) {
    // Read before any field is set, so a missing file raises while the record is still untouched.
    const std::int64_t sourceSeconds = SourceFileSecondsOrRaise(fileName);
    SetUnitRecordSourceFields(table, fileName, sourceSeconds, NowSeconds());
}

void SetUnitRecordSourceFields(CacheTable& table, const std::string& fileName, std::int64_t sourceSeconds,
                               std::int64_t parseSeconds) {
    table.SetValue("SourceDateAtParse", TqsSqliteValue::Integer(sourceSeconds));
    table.SetValue("Filename", TqsSqliteValue::Text(fileName));
    table.SetValue("Unitname", TqsSqliteValue::Text(ExtractFileNameOnly(fileName)));
    table.SetValue("ParseDate", TqsSqliteValue::Integer(parseSeconds));
}

void SetUnitRecordSourceStamp(CacheTable& table, const SourceStamp& stamp) {
    table.SetValue(kNanosecondsField, TqsSqliteValue::Integer(stamp.nanoseconds));
    table.SetValue(kSizeField, TqsSqliteValue::Integer(stamp.size));
}

bool UnitRecordHasSourceStamp(const CacheTable& table, const SourceStamp& stamp) {
    // A record lacking either half of the stamp never matches, whatever stamp is given.
    if (table.IsNull(kNanosecondsField) || table.IsNull(kSizeField)) return false;
    return SourceStamp{table.AsInteger(kNanosecondsField), table.AsInteger(kSizeField)} == stamp;
}

}  // namespace vessaro
