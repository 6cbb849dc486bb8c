// Checks of the names that become parts of an output's paths.

#include "project/outputs/output_path_names.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {
// Recognises names that would leave the intended directory once joined into a path; both checks
// below rest on it and return an accepted name unchanged.
bool LeadsElsewhere(const std::string& name) {
    // The length 3 keeps the NUL character in the set, which would otherwise end the literal.
    return name == "." || name == ".." || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos;
}
}  // namespace

std::string OutputNameAsDirectoryName(const std::string& name) {
    if (name.empty() || LeadsElsewhere(name))
        throw Exception("The output name \"" + name + "\" cannot be the name of a directory.");
    return name;
}

std::string NameAsFileNamePart(const std::string& what, const std::string& name) {
    // An empty name passes, since other text surrounds it.
    if (LeadsElsewhere(name))
        throw Exception("The " + what + " \"" + name + "\" cannot be part of the name of a file.");
    return name;
}

}  // namespace vessaro
