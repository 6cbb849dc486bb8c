// The commands over older project files and missing units: convert an old
// project file into a project file of today, and list the unit source files
// a project names that are not on disk.

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/logging/logger.h"
#include "project/checks/non_existing_files.h"
#include "project/convert/old_project_converter.h"
#include "project/output_interfaces.h"
#include "project/vessaro_project.h"
#include "tools/loaded_packages.h"
#include "tools/project_file_arguments.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// Shows the user warnings of a conversion.
class ConversionWarnings final : public TqsBaseLogger {
public:
    void Log(const std::string& text, LogEntryKind kind) override {
        // Entries of other kinds are dropped. The warnings go to standard error so that the output
        // stream holds only the result line.
        if (kind == LogEntryKind::UserWarning) std::cerr << "warning: " << text << '\n';
    }
};

int Convert(const std::vector<std::string>& args, std::ostream& out) {
    const std::string& source = args[0];
    const std::string& target = args[1];
    // Tested before the packages are loaded, so a refused target costs nothing and the old project
    // is never read.
    if (FileExists(target)) {
        std::cerr << "vessaro-tool: the project file exists already: " << target << '\n';
        return 1;
    }
    LoadedPackages loaded(PackageOptions{});
    if (loaded.Failed()) return 1;
    ConversionWarnings warnings;
    // The scope refers to the logger above it. Locals are destroyed in reverse order, so the scope
    // ends while the logger still exists; keep the two in this order.
    const LoggerScope logging(warnings);
    try {
        // The target's directory comes first, since the conversion writes into it. The target is
        // then passed as an absolute name, because relative names in a project count from its
        // file's directory.
        CreateDirectoryForFile(target, false, "the project file");
        ConvertOldProject(source, AbsoluteFileName(target));
    } catch (const EAbort&) {
        // An abort ends with the exit code alone. Its handler has to stand before the one for
        // Exception, which prints a message.
        return 1;
    } catch (const Exception& e) {
        std::cerr << "vessaro-tool: " << e.Message() << '\n';
        return 1;
    }
    out << "converted " << source << " to " << target << '\n';
    return 0;
}

int Missing(const std::vector<std::string>& args, std::ostream& out) {
    LoadedPackages loaded(PackageOptions{});
    if (loaded.Failed()) return 1;
    try {
        const IntfPtr<TVessaroProject> project = LoadProjectFile(args[0]);
        // The destructor takes the outputs off the project on every way out of the block, a throw
        // included. The guard is declared after the project reference, so it runs first, while the
        // project is still held.
        struct ReleaseOutputs {
            TVessaroProject& project;
            ~ReleaseOutputs() { project.SetOutputs(nullptr); }
        } release{*project};
        const std::vector<std::string> missing = FindNonExistingProjectFiles(*project);
        for (const std::string& file : missing) out << file << '\n';
        // Exit code 1 stands for found gaps as well as for a failed load; after a full search the
        // names on standard output show which it was.
        return missing.empty() ? 0 : 1;
    } catch (const EAbort&) {
        return 1;
    } catch (const Exception& e) {
        std::cerr << "vessaro-tool: " << e.Message() << '\n';
        return 1;
    }
}

}  // namespace

void AddProjectConversionCommands(CommandTable& table) {
    // Convert reads args[0] and args[1] without testing the size, so it relies on the count of 2
    // given here, as Missing relies on its count of 1.
    table.push_back({"project convert", "OLD NEW",
                     "converts an older project file (.LIBHPJ, .USERHPJ or .APPHPJ, any letter case) into the "
                     "project file NEW, which must not exist; warnings go to standard error; exit code 1 when the "
                     "conversion fails (nothing is written then)",
                     2, Convert});
    table.push_back({"project missing", "FILE",
                     "prints the unit source files the project names that exist on disk in no letter case, one a "
                     "line; exit code 1 when any is missing",
                     1, Missing});
}

}  // namespace vessaro::tool
