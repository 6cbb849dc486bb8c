#pragma once
// What the commands that take a project file share: the engine a format
// names, and loading a project file.

#include <string>

#include "foundation/base/object.h"

namespace vessaro {
class TVessaroProject;
}

namespace vessaro::tool {

// "WinHelp", "PlainHTML" or "HTMLHelp" for that name in any letter case;
// empty for any other.
std::string CanonicalEngineName(const std::string& format);

// The name from the working directory on: relative names in a project count
// from its file's directory, which must be known.
std::string AbsoluteFileName(const std::string& fileName);

// The project of that file (made absolute), loaded (the packages must be loaded).
IntfPtr<TVessaroProject> LoadProjectFile(const std::string& fileName);

}  // namespace vessaro::tool
