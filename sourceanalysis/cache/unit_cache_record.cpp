#include "sourceanalysis/cache/unit_cache_record.h"

#include "foundation/files/file_names.h"
#include "sourceanalysis/cache/cache_dates.h"
#include "sourceanalysis/cache/cache_table.h"

namespace vessaro {

void SetUnitRecordSourceFields(CacheTable& table, const std::string& fileName) {
    table.SetValue("SourceDateAtParse", TqsSqliteValue::Integer(SourceFileSecondsOrRaise(fileName)));
    table.SetValue("Filename", TqsSqliteValue::Text(fileName));
    table.SetValue("Unitname", TqsSqliteValue::Text(ExtractFileNameOnly(fileName)));
    table.SetValue("ParseDate", TqsSqliteValue::Integer(NowSeconds()));
}

}  // namespace vessaro
