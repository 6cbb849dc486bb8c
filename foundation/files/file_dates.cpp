/*
 * Turns a file's modification time into a day count with the time of day as its fraction,
 * splitting the moment in local time before the days are counted, so the result depends on the
 * process's time zone.
 */
#include "foundation/files/file_dates.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"

namespace vessaro {

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
long long DaysFromCivil(long long year, unsigned month, unsigned day) {
    // Years are counted from March, which puts the leap day last: 1970-01-01 becomes year 1969,
    // day 306, and 584388 + 135080 - 719468 gives 0.
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

// 1899-12-30 is 25569 days before 1970-01-01.
constexpr long long kDateTimeEpochOffset = 25569;

}  // namespace

TDateTime UnixTimeToDateTime(std::time_t time) {
    std::tm local {};
    localtime_r(&time, &local);
    const long long days = DaysFromCivil(local.tm_year + 1900LL, static_cast<unsigned>(local.tm_mon + 1),
                                         static_cast<unsigned>(local.tm_mday)) +
                           kDateTimeEpochOffset;
    const int seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // Local 1970-01-02 06:00 gives 1 + 25569 days and 21600 seconds, so 25570.25.
    return static_cast<double>(days) + seconds / 86400.0;
}

TDateTime GetFileDateTime(const std::string& fileName) {
    const std::string path = NativePath(fileName);
    // Opened without waiting: a FIFO's open would block until a writer came.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status {};
    // The error is saved before close, which may overwrite errno.
    const int error = fd < 0 ? errno : ::fstat(fd, &status) == 0 ? 0 : errno;
    if (fd >= 0) ::close(fd);
    if (error != 0)
        throw Exception("Couldn't read the date of the file " + fileName + ": " + std::strerror(error) + ".");
    return UnixTimeToDateTime(status.st_mtime);
}

TDateTime GetFileDateTimeOrZero(const std::string& fileName) {
    // A file that exists but cannot be opened still raises; only a missing one gives 0.
    return FileExists(fileName) ? GetFileDateTime(fileName) : 0.0;
}

}  // namespace vessaro
