#pragma once
// The dates of the parsed-unit cache: whole seconds since 1970-01-01 UTC, so
// a record compares with its source file exactly, whatever the time zone.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/files/file_dates.h"

namespace vessaro {

class CacheTable;

// The file's modification time; none when the file does not exist.
std::optional<std::int64_t> SourceFileSeconds(const std::string& fileName);
// The same; a missing or unreadable file raises as GetFileDateTime does.
std::int64_t SourceFileSecondsOrRaise(const std::string& fileName);
std::int64_t NowSeconds();
TDateTime CacheSecondsToDateTime(std::int64_t seconds);

// The current record of the table may stand for the file: the file exists
// and is not newer than the record's SourceDateAtParse.
bool CachedSourceIsCurrent(const CacheTable& table, const std::string& fileName);

}  // namespace vessaro
