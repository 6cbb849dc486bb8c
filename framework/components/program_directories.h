#pragma once
// Where the program's files live: read-only resources beside the running
// program, what it writes for itself under the user's XDG directories. Each
// directory comes with its trailing "/".

#include <string>

namespace vessaro {

// The directory of the running program file.
std::string ProgramDirectory();
// $XDG_DATA_HOME/vessaro/, else ~/.local/share/vessaro/.
std::string UserDataDirectory();
// $XDG_CACHE_HOME/vessaro/, else ~/.cache/vessaro/.
std::string UserCacheDirectory();

}  // namespace vessaro
