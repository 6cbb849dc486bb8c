#pragma once
// The dates of the unit caches: whole seconds since 1970-01-01 UTC, so
// a record compares with its source file exactly, whatever the time zone;
// and the stamp of a file (nanoseconds and size) that tells a second edit
// within the same second.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/files/file_dates.h"

namespace vessaro {

// A regular file as a record compares it: its modification time in
// nanoseconds since 1970 and its size.
struct SourceStamp {
    std::int64_t nanoseconds = 0;
    std::int64_t size = 0;
    bool operator==(const SourceStamp&) const = default;
};

// The file's stamp; none when it is not a regular file. It stands for
// reading the file (the build file log is told so).
std::optional<SourceStamp> SourceFileStamp(const std::string& fileName);

// The file's modification time; none when the file does not exist.
std::optional<std::int64_t> SourceFileSeconds(const std::string& fileName);
// The same; a missing or unreadable file raises as GetFileDateTime does.
std::int64_t SourceFileSecondsOrRaise(const std::string& fileName);
std::int64_t NowSeconds();
TDateTime CacheSecondsToDateTime(std::int64_t seconds);

}  // namespace vessaro
