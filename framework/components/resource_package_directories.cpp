/*
 * Resolves the program directory that resources are looked up in, letting a process-wide override
 * take precedence, and lists a directory's direct entries in a repeatable order.
 */
#include "framework/components/resource_package_directories.h"

#include <algorithm>
#include <filesystem>

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "framework/components/program_directories.h"

namespace vessaro {

namespace {
// A static inside a function is built on first use, so it is ready even for callers that run
// during static initialisation.
std::string& ResourceDirectoryOverride() {
    static std::string directory;
    return directory;
}
}  // namespace

std::string ResourceProgramDirectory() {
    const std::string& set = ResourceDirectoryOverride();
    return AddTrailingBackslash(set.empty() ? ProgramDirectory() : set);
}

void SetResourceProgramDirectory(const std::string& directory) { ResourceDirectoryOverride() = directory; }

std::vector<std::string> ListDirectoryEntries(const std::string& directory) {
    std::error_code error;
    std::filesystem::directory_iterator entries(directory, error);
    // Opening reports through the error code, so the failure can be raised with the directory's
    // name in it.
    if (error) throw EFileError("Unable to list directory: " + directory + " (" + error.message() + ")");
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry.path().filename().string());
    // The iterator gives entries in no specified order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vessaro
