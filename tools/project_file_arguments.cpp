// Formats named on command lines, and projects loaded from their files.

#include "tools/project_file_arguments.h"

#include <filesystem>

#include "foundation/base/ansi_text.h"
#include "project/output_interfaces.h"
#include "project/vessaro_project.h"

namespace vessaro::tool {

std::string CanonicalEngineName(const std::string& format) {
    // The result is the spelling from this list, not the caller's: "htmlhelp" gives "HTMLHelp".
    for (const char* engine : {"WinHelp", "PlainHTML", "HTMLHelp"})
        if (SameText(format, engine)) return engine;
    return {};
}

std::string AbsoluteFileName(const std::string& fileName) {
    // Works on the text of the name, so the file need not exist: in /work, "a/../b" gives
    // "/work/b".
    return std::filesystem::absolute(std::filesystem::path(fileName)).lexically_normal().string();
}

IntfPtr<TVessaroProject> LoadProjectFile(const std::string& fileName) {
    IntfPtr<TVessaroProject> project(new TVessaroProject);
    // Load takes no name, so the file name must be set before it.
    project->GetProjectFileName()->SetName(AbsoluteFileName(fileName));
    project->Load();
    return project;
}

}  // namespace vessaro::tool
