#pragma once
// `vessaro` with a user: the Qt application, the program's start-up in its
// order with the main window, the first paint's work, the project named on
// the command line, then the message loop. With "--screenshot FILE
// [PROJECT]" the window is painted over the headless host (no modal window
// waits), written to FILE, and the program ends.

#include <string>
#include <vector>

namespace vessaro {

// What a start without any display says before it exits with 2.
inline constexpr const char* kNoDisplayMessage =
    "vessaro: no display to open the main window on; build a project with: vessaro PROJECT.Q4RProject -batch";

// Whether DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set (and not empty).
bool HasDisplay();

// Runs the interactive program; argc and argv go to Qt, args are the
// arguments without the program name. Returns the exit code.
int RunInteractiveVessaro(int& argc, char** argv, const std::vector<std::string>& args);

}  // namespace vessaro
