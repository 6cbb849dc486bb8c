#pragma once
// The add-in libraries beside the program, loaded on the main window's
// first paint: those in "AddIns" are listed (not loaded), those in
// "AddIns/Startup" loaded, activated and their add-ins installed. A file
// that does not load is said, naming it, and the others go on.

#include <string>

#include "framework/components/application_interfaces.h"

namespace vessaro {

// Installs the shared-library loader (once); the status text reads
// "Loading AddIns" meanwhile and "Ready" afterwards, also when one fails.
void LoadProgramAddIns(IqsQ4XApplication& application, const std::string& programDirectory);

}  // namespace vessaro
