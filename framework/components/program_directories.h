#pragma once
// Where the program's files live: read-only resources beside the running
// program, what it writes for itself under the user's XDG directories. Each
// directory comes with its trailing "/".

#include <string>

namespace vessaro {

// The running program file, its links followed: from /proc/self/exe, else
// from the name it was started by. Raises "The program's folder could not
// be found: ..." with the reasons when neither tells.
std::string ProgramFile();
// The directory of the running program file; raises as ProgramFile does.
std::string ProgramDirectory();
// $XDG_DATA_HOME/vessaro/, else ~/.local/share/vessaro/.
std::string UserDataDirectory();
// $XDG_CACHE_HOME/vessaro/, else ~/.cache/vessaro/.
std::string UserCacheDirectory();

// What a search for the program file found: the file, or why there is none.
struct ProgramFileSearch {
    std::string file;
    std::string problem;
};
// Finds the program file through exeLink (a link to it, "/proc/self/exe"),
// else through argumentZero (the name it was started by): a path, absolute
// or relative to currentDirectory, or a bare name searched in the
// directories of searchPath (PATH). Links are followed.
ProgramFileSearch FindProgramFile(const std::string& exeLink, const std::string& argumentZero,
                                  const std::string& currentDirectory, const std::string& searchPath);

}  // namespace vessaro
