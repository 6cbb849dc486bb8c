#pragma once
// A cache table's field value as a person reads it: dates in UTC, blobs by
// their size, control characters of texts as \xNN so a record stays on one
// line. The cache dump and the cache window show values this way.

#include <string>

#include "platform/sqlite_table.h"
#include "sourceanalysis/cache/cache_table_definitions.h"

namespace vessaro {

// Empty for NULL; "YYYY-MM-DD HH:MM:SS" for a date field.
std::string CacheFieldText(const TqsSqliteValue& value, bool isDate);
// Whether the layout (nullptr: none known) declares the field a date-time.
bool IsCacheDateField(const CacheTableDef* definition, const std::string& field);

}  // namespace vessaro
