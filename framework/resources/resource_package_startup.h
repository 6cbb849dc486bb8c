#pragma once
// Start-up loading of the packages beside the program (in the resource
// program directory): "system/system.q4x" first, then every other package
// of "system" and of "addins"; the "schemas" directory afterwards.

namespace vessaro {

// The registry must exist. A failure of "system/system.q4x" propagates; the
// packages of the two directories are reported one by one. Answers how many
// packages loaded.
int LoadComponentPackages();

// Loads the directory "schemas" as a system package when it exists; answers
// whether it did.
bool LoadSchemasDirectoryPackage();

}  // namespace vessaro
