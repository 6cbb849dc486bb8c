#pragma once
// Directories of the resource packages: the program's resource directory
// (where "system", "addins" and "schemas" lie) and the listing of a directory
// that package loading uses.

#include <string>
#include <vector>

namespace vessaro {

// The program's directory, with a trailing separator, unless another was set.
std::string ResourceProgramDirectory();
// Points the package loading at another program directory (the tool's
// --appdir, tests); an empty text returns to the program's own.
void SetResourceProgramDirectory(const std::string& directory);

// The names of every entry of the directory, files and directories alike,
// without "." and "..", in byte order; raises when the directory cannot be read.
std::vector<std::string> ListDirectoryEntries(const std::string& directory);

}  // namespace vessaro
