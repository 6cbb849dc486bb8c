#pragma once
// What start-up loads after the registrations: the resource packages beside
// the program, the schemas directory, then the object models are completed.

namespace vessaro {

// Returns the number of packages loaded from the program's directories.
int LoadPackagesAtStartUp();

}  // namespace vessaro
