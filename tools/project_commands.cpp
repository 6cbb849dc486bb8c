// The project commands: a project's Delphi version and all its defines, as a
// build hands them to the parser.

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/components/q4x_strings.h"
#include "framework/properties/property_interfaces.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// The version, then GetAllDefines one a line; an unreadable version is
// reported (the project's message goes to standard error) with exit code 1.
int ProjectDefines(const std::vector<std::string>& args, std::ostream& out) {
    // These two stay empty when their options are absent. An empty version later means that
    // nothing is set on the project, so "--compiler-version" followed by an empty text acts as if
    // it were not given.
    std::string compilerVersion;
    std::vector<std::string> defines;
    // The branches move the index themselves: an option with a value steps onto it with ++i, and
    // the test i + 1 < args.size() keeps that step in range. A last "-D" with nothing after it
    // fits no branch and ends in the usage text.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--compiler-version" && i + 1 < args.size()) {
            compilerVersion = args[++i];
        } else if (args[i] == "-D" && i + 1 < args.size()) {
            defines.push_back(args[++i]);
        } else if (args[i].size() > 2 && args[i].compare(0, 2, "-D") == 0) {
            // The joined form: "-DDEBUG" loses its first two characters and adds "DEBUG", the same
            // as "-D DEBUG".
            defines.push_back(args[i].substr(2));
        } else {
            std::cerr << "vessaro-tool: usage: vessaro-tool project defines [--compiler-version TEXT] [-D DEF]...\n";
            return 2;
        }
    }
    try {
        const IntfPtr<TVessaroProject> project(new TVessaroProject);
        if (!compilerVersion.empty())
            project->GetProperties()->SetValueByName("CompilerVersion", compilerVersion, true);
        for (const std::string& define : defines) project->Delphi().GetDefines()->Add(define);
        const int version = project->GetDelphiVersion();
        // Version and list are both fetched before the first write, so when either call throws,
        // nothing has reached the output and the message stands alone on standard error.
        const IntfPtr<IQ4XStrings> all = project->GetDelphi()->GetAllDefines();
        out << version << '\n';
        for (int i = 0; i < all->GetCount(); ++i) out << all->GetString(i) << '\n';
        return 0;
    } catch (const Exception& e) {
        std::cerr << "vessaro-tool: " << e.Message() << '\n';
        return 1;
    }
}

}  // namespace

void AddProjectCommands(CommandTable& table) {
    // The table lets any number of arguments through because ProjectDefines checks them itself and
    // returns 2 for a wrong one.
    table.push_back({"project defines", "[--compiler-version TEXT] [-D DEF]...",
                     "makes a project with that \"CompilerVersion\" (empty: the settings' default) and those "
                     "defines, and prints its Delphi version, then all its defines one a line; a version it "
                     "cannot read gives its message and exit code 1",
                     kAnyArgumentCount, ProjectDefines});
}

}  // namespace vessaro::tool
