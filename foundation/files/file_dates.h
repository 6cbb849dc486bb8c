#pragma once
// Modification dates of files as date-time values: days since 1899-12-30,
// the time of day as the fraction, in local time, to the whole second.

#include <ctime>
#include <string>

namespace vessaro {

using TDateTime = double;

// The date-time value of a moment.
TDateTime UnixTimeToDateTime(std::time_t time);

// Raises RaiseUnknownError in "L1FileDate" when the file does not exist,
// cannot be opened or has no readable date.
TDateTime GetFileDateTime(const std::string& fileName);
// 0 when the file does not exist.
TDateTime GetFileDateTimeOrZero(const std::string& fileName);

}  // namespace vessaro
