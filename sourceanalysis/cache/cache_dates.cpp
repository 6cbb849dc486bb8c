/*
 * Reads the modification time of source files through stat and converts times for the unit caches.
 * SourceFileStamp and SourceFileSeconds note the file in the build file log before they look at
 * it, so a missing file is noted too. A path that leads to a directory or device counts as no
 * file.
 */
#include "sourceanalysis/cache/cache_dates.h"

#include <sys/stat.h>

#include <ctime>

#include "foundation/base/errors.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_names.h"

namespace vessaro {

std::optional<SourceStamp> SourceFileStamp(const std::string& fileName) {
    NoteBuildFile(BuildFileUse::Read, fileName);
    struct stat status {};
    if (::stat(NativePath(fileName).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    return SourceStamp{static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
                       static_cast<std::int64_t>(status.st_size)};
}

std::optional<std::int64_t> SourceFileSeconds(const std::string& fileName) {
    // What is cached of the file stands for reading it.
    NoteBuildFile(BuildFileUse::Read, fileName);
    struct stat status {};
    if (::stat(NativePath(fileName).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return static_cast<std::int64_t>(status.st_mtime);
}

std::int64_t SourceFileSecondsOrRaise(const std::string& fileName) {
    if (const std::optional<std::int64_t> seconds = SourceFileSeconds(fileName)) return *seconds;
    // Raises for a missing file; the line below is reached when a date can be had but the path is
    // no regular file.
    GetFileDateTime(fileName);  // raises its own message for the file
    throw Exception("Couldn't read the date of the file " + fileName + ": It is not a regular file.");
}

std::int64_t NowSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

TDateTime CacheSecondsToDateTime(std::int64_t seconds) { return UnixTimeToDateTime(static_cast<std::time_t>(seconds)); }

}  // namespace vessaro
