#pragma once
// Names that become parts of paths of a build: an output's name is the name
// of its directory, the project's name and a schema's identifier start the
// names of files. A name that would lead elsewhere is refused when a file is
// asked for.

#include <string>

namespace vessaro {

// The output name as it stands; raises an Exception naming it when it is
// empty, "." or "..", or holds a path separator.
std::string OutputNameAsDirectoryName(const std::string& name);

// The name as it stands; raises an Exception naming it (as "the <what>")
// when it is "." or "..", or holds a path separator.
std::string NameAsFileNamePart(const std::string& what, const std::string& name);

}  // namespace vessaro
