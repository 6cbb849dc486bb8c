// The build-engine commands: load the resource packages as the program does,
// then extra packages, and list the declared build tasks, build variables or
// output formats and engines.

#include <cstdint>
#include <iostream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "framework/components/component_interfaces.h"
#include "framework/components/q4x_strings.h"
#include "project/build_categories.h"
#include "project/build_task_info.h"
#include "project/build_variable_info.h"
#include "project/output_formats_listing.h"
#include "tools/loaded_packages.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// False (after the usage line) when an argument is not understood.
bool ReadPackageOptions(const std::string& command, const std::vector<std::string>& args, PackageOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        // The reader gets the whole list and the position, because an option's directory is a
        // separate argument following it.
        if (!ReadPackageOption(args, i, options)) {
            // The command is the word after build, so tasks gives "vessaro-tool build tasks". The
            // message goes to standard error, which keeps it out of the listing.
            std::cerr << "vessaro-tool: usage: vessaro-tool build " << command << " [--appdir DIR] [--package DIR]...\n";
            return false;
        }
    }
    return true;
}

// Loads the packages and hands the registry to the lister; the answer is 1
// when a package failed.
int WithLoadedPackages(const PackageOptions& options, void (*list)(IQ4XApplication&, std::ostream&),
                       std::ostream& out) {
    // The packages must stay loaded while the lister runs, since it works on the registry that
    // this object hands out; keep it a local of this function.
    LoadedPackages loaded(options);
    // The listing is printed even when a package failed. The failure shows only in the exit code,
    // so output together with code 1 may be incomplete.
    list(loaded.Registry(), out);
    return loaded.Failed() ? 1 : 0;
}

// The components of a category in registration order; none when the
// category does not exist.
std::vector<IntfPtr<IQ4XComponent>> ComponentsOf(IQ4XApplication& registry, const char* path) {
    std::vector<IntfPtr<IQ4XComponent>> result;
    const IntfPtr<IQ4XComponentCategory> category = registry.FindCategory(path);
    // With an empty result the listers' loops do not run, so a category that does not exist prints
    // nothing and is not treated as an error.
    if (!category) return result;
    const IntfPtr<IQ4XComponents> components = category->GetComponents();
    for (int i = 0; i < components->GetCount(); ++i) result.push_back(components->GetItem(i));
    return result;
}

// <name> "<caption>" per-build|per-output formats: <names>|all, then its
// after and before entries; "<name> (not declared)" without a declaration.
void ListTasks(IQ4XApplication& registry, std::ostream& out) {
    for (const IntfPtr<IQ4XComponent>& task : ComponentsOf(registry, kBuildTasksCategory)) {
        // Supports gives null when the component's info does not implement the task interface.
        // Such a task is still listed by name, so that a missing declaration can be seen.
        const IntfPtr<IQ4RBuildProcess_TaskInfo> info = Supports<IQ4RBuildProcess_TaskInfo>(task->GetInfo().get());
        if (!info) {
            out << task->GetName() << " (not declared)\n";
            continue;
        }
        out << task->GetName() << " \"" << task->GetCaption() << "\" "
            << (info->GetInvokeKind() == kInvokeForEachBuild ? "per-build" : "per-output") << " formats: ";
        const IntfPtr<IQ4XStrings> formats = info->GetFormats();
        for (int i = 0; i < formats->GetCount(); ++i) out << (i > 0 ? ", " : "") << formats->GetString(i);
        // An empty format list means no restriction, so the word all is printed in place of names;
        // two formats a and b print as "a, b".
        if (formats->GetCount() == 0) out << "all";
        out << '\n';
        const IntfPtr<IQ4RBuildProcess_ExecuteAfterTasks> after = info->GetExecuteAfterTasks();
        // Each of these lines ends with the success requirement, which the before entries further
        // down do not have.
        for (int i = 0; i < after->GetCount(); ++i)
            out << "  after " << after->GetItem(i)->GetTask()->GetName() << ' '
                << after->GetItem(i)->GetSuccessRequirement() << '\n';
        const IntfPtr<IQ4RBuildProcess_ExecuteBeforeTasks> before = info->GetExecuteBeforeTasks();
        for (int i = 0; i < before->GetCount(); ++i)
            out << "  before " << before->GetItem(i)->GetTask()->GetName() << '\n';
    }
}

// <name> <TYPE> global|output [<complex type>] [factory] [release];
// "<name> (not declared)" without a declaration.
void ListVariables(IQ4XApplication& registry, std::ostream& out) {
    // The position in this table is the numeric value type, so 2 prints INTEGER. The order has to
    // follow those codes, and a new type belongs at its own index.
    const char* const types[] = {"OBJECT", "INTERFACE", "INTEGER", "BOOLEAN", "STRING"};
    for (const IntfPtr<IQ4XComponent>& variable : ComponentsOf(registry, kBuildVariablesCategory)) {
        const IntfPtr<IQ4RBuildVariableInfo> info = Supports<IQ4RBuildVariableInfo>(variable->GetInfo().get());
        if (!info) {
            out << variable->GetName() << " (not declared)\n";
            continue;
        }
        // The type is unsigned, so the single upper bound check below covers every value; 5 and
        // above print a question mark.
        const std::uint8_t type = info->GetValueType();
        out << variable->GetName() << ' ' << (type < std::size(types) ? types[type] : "?") << ' '
            << (info->GetScope() == kBuildVariableGlobal ? "global" : "output");
        // The complex type has no label of its own. A reader of the output tells it from the words
        // factory and release only by its place directly after the scope.
        if (!info->GetComplexTypeName().empty()) out << ' ' << info->GetComplexTypeName();
        if (info->GetHasFactory()) out << " factory";
        if (info->GetRelease()) out << " release";
        out << '\n';
    }
}

int BuildTasks(const std::vector<std::string>& args, std::ostream& out) {
    PackageOptions options;
    // Wrong arguments return 2 before any package is loaded, which sets them apart from the 1 that
    // a failed package gives.
    if (!ReadPackageOptions("tasks", args, options)) return 2;
    return WithLoadedPackages(options, ListTasks, out);
}

int BuildVariables(const std::vector<std::string>& args, std::ostream& out) {
    PackageOptions options;
    if (!ReadPackageOptions("variables", args, options)) return 2;
    return WithLoadedPackages(options, ListVariables, out);
}

int BuildFormats(const std::vector<std::string>& args, std::ostream& out) {
    PackageOptions options;
    if (!ReadPackageOptions("formats", args, options)) return 2;
    // This lister comes from another header but has the signature WithLoadedPackages expects, so
    // loading and exit codes work as for the other two commands.
    return WithLoadedPackages(options, ListOutputFormatsAndEngines, out);
}

}  // namespace

void AddBuildCommands(CommandTable& table) {
    // The argument count is left open because --package can be repeated. The handler checks the
    // arguments itself through ReadPackageOptions, so a new option has to be added to the usage
    // text there and to the one here.
    table.push_back({"build tasks", "[--appdir DIR] [--package DIR]...",
                     "loads the resource packages as the program does, then each extra package, and lists the "
                     "declared build tasks in category order: name, caption, per-build or per-output, formats, "
                     "then the tasks each runs after (with the success requirement) and before; package errors go "
                     "to standard error and give exit code 1",
                     kAnyArgumentCount, BuildTasks});
    table.push_back({"build variables", "[--appdir DIR] [--package DIR]...",
                     "loads the packages as 'build tasks' does and lists the declared build variables: name, "
                     "type, scope, complex type and the words factory and release when they apply",
                     kAnyArgumentCount, BuildVariables});
    table.push_back({"build formats", "[--appdir DIR] [--package DIR]...",
                     "loads the packages as 'build tasks' does and lists each output format (name, id, unit and "
                     "schema templates, hyperlink translator, contents writer) and each output engine (name, "
                     "format, kind, browser support, symbol-link translator, node class and header)",
                     kAnyArgumentCount, BuildFormats});
}

}  // namespace vessaro::tool
