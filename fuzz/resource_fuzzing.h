#pragma once
// Resource packages for the resource targets: one package loaded as a
// system package into a fresh registry that is started as the program
// starts, with the schemas the program ships registered (read once per
// process: a schema name is prepared once), and every schema the package
// brings put to use.

#include <string>

namespace vessaro::fuzz {

// Loads the package at path (a zip file or a directory named "*.Q4X").
// Refusals are the system's exceptions, as Expect takes them.
void LoadResourcePackage(const std::string& path);

}  // namespace vessaro::fuzz
