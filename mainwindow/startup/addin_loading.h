#pragma once
// The add-in libraries beside the program, loaded at start-up by the window
// and by a batch build alike: those in "AddIns" are listed (not loaded),
// those in "AddIns/Startup" loaded, activated and their add-ins installed.
// Each library is named on a line before it is opened, so a library that
// ends the process is known; only regular files are opened. A file that
// does not load is a problem line for the caller to show, and the others go on.

#include <iosfwd>
#include <string>
#include <vector>

#include "framework/components/application_interfaces.h"

namespace vessaro {

// Installs the shared-library loader (once); the status text reads
// "Loading AddIns" meanwhile and "Ready" afterwards, also when one fails.
// Writes "Loading the add-in library <file>" to announce (and the trace)
// before each library is opened; answers the problems met, one line each
// ("Unable to load AddIns from file: <file> (<why>)").
std::vector<std::string> LoadProgramAddIns(IqsQ4XApplication& application, const std::string& programDirectory,
                                           std::ostream& announce);

}  // namespace vessaro
