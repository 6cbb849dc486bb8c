#pragma once
// The program's icon on its windows and its name for the desktop: the
// picture icons/<name>.png laid beside the program (resources/icons), and
// the desktop entry <name>.desktop the system install puts in place.

#include <string>

namespace vessaro {

// Sets the application's window icon from <programDirectory>icons/<name>.png
// and its desktop file name to name; false when the picture is missing or
// unreadable (the windows keep the platform's icon then).
bool SetProgramIcon(const std::string& programDirectory, const std::string& name);

}  // namespace vessaro
