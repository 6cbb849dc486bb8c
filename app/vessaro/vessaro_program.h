#pragma once
// The program block of `vessaro`: start-up without windows in the program's
// order, then the batch build of the project named on the command line.

#include <iosfwd>
#include <string>
#include <vector>

namespace vessaro {

// Exit codes of the program.
inline constexpr int kExitClean = 0;
inline constexpr int kExitBuildFailed = 1;   // the log holds an Error or a Failure
inline constexpr int kExitCommandLine = 2;   // no batch switch, no or no such project

// Runs the program over its arguments (without the program name). Messages,
// warnings and the summary go to err; progressTerminal tells whether err is
// a terminal (the progress line is drawn then).
int RunVessaroProgram(const std::vector<std::string>& args, std::ostream& err, bool progressTerminal);

}  // namespace vessaro
