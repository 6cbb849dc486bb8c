// The resource-package commands: start as the program does, loading the
// packages beside the program, and show what came of them.

#include <iostream>
#include <ostream>
#include <string>

#include "framework/application/main_window_host.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_registry.h"
#include "framework/components/resource_package_directories.h"
#include "framework/components/resource_package_kinds.h"
#include "mainwindow/startup/program_startup.h"
#include "app/vessaro/registration.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// Each package with its kinds in loading order: the priority of the kind's
// loader (or "no loader") and its files.
void PrintPackages(IQ4XComponentPackages& packages, std::ostream& out) {
    // Packages come in the registry's own order. Only the file kinds inside each package are put
    // into loading order, by KindsInLoadingOrder.
    for (int i = 0; i < packages.GetCount(); ++i) {
        const IntfPtr<IQ4XComponentPackage> package = packages.GetItem(i);
        out << package->GetPath() << '\n';
        for (const IntfPtr<IQ4XPackageFileKind>& kind : KindsInLoadingOrder(*package->GetFileKinds())) {
            // A kind may have no loader. The pointer is then null and the line below prints "no
            // loader" instead of reading a priority from it.
            const IntfPtr<IQ4XResourceLoaderInfo> info = kind->GetResourceLoaderInfo();
            out << "  " << kind->GetName() << ' '
                << (info ? "priority " + std::to_string(info->GetPriority()) : std::string("no loader")) << '\n';
            const IntfPtr<IQ4XResourcePackageFiles> files = kind->GetFiles();
            for (int f = 0; f < files->GetCount(); ++f) {
                const IntfPtr<IQ4XResourcePackageFile> file = files->GetItem(f);
                // The directory is empty for a file that has none, and then no slash is printed:
                // directory "a" with name "b.txt" gives "a/b.txt", an empty one gives "b.txt".
                const std::string directory = file->GetDirectory();
                out << "    " << (directory.empty() ? "" : directory + "/") << file->GetName() << '\n';
            }
        }
    }
}

// Categories as "name/" indented by depth, with their summary; components one
// level deeper as "name: summary", followed by the package they come from
// when that is a loaded package.
void PrintCategory(IQ4XComponentCategory& category, int depth, std::ostream& out) {
    // Two spaces a level: depth 0 gives none, depth 2 gives four. The components below add two
    // more, so they line up with the subcategories of this category.
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    // The root is recognised by its depth, not its name, so callers must start the recursion at 0.
    out << indent << (depth == 0 ? std::string("/") : category.GetName() + "/");
    if (!category.GetSummary().empty()) out << ": " << category.GetSummary();
    out << '\n';
    const IntfPtr<IQ4XComponents> components = category.GetComponents();
    for (int i = 0; i < components->GetCount(); ++i) {
        const IntfPtr<IQ4XComponent> component = components->GetItem(i);
        out << indent << "  " << component->GetName();
        if (!component->GetSummary().empty()) out << ": " << component->GetSummary();
        const IntfPtr<IQ4XComponentPackage> source = component->GetSource();
        // The source may be null, and a source without a loader is not a loaded package. Both
        // cases leave the brackets out.
        if (source && source->GetLoader()) out << " [" << source->GetName() << ']';
        out << '\n';
    }
    const IntfPtr<IQ4XComponentCategories> categories = category.GetCategories();
    // Subcategories follow the components of their parent, depth first, each one printing its
    // whole subtree before the next starts.
    for (int i = 0; i < categories->GetCount(); ++i) PrintCategory(*categories->GetItem(i), depth + 1, out);
}

// Returns 2 on a wrong argument, before anything is registered or loaded. Otherwise it runs the
// start-up against a window without a display and prints the resulting packages and registry.
int Resources(const std::vector<std::string>& args, std::ostream& out) {
    std::string appDirectory;
    for (size_t i = 0; i < args.size(); ++i) {
        // The value is taken by stepping i past it. When --appdir is the last argument there is no
        // value, and it ends in the usage message like an unknown argument. Given twice, the last
        // directory counts.
        if (args[i] == "--appdir" && i + 1 < args.size()) {
            appDirectory = args[++i];
        } else {
            std::cerr << "vessaro-tool: usage: vessaro-tool resources [--appdir DIR]\n";
            return 2;
        }
    }
    // The components have to be registered before the start-up below works with the component
    // factory.
    RegisterAllComponents();
    SetResourceProgramDirectory(appDirectory);
    // The program directory is a setting that outlives this function. The destructor puts it back
    // on a normal return and when loading throws. As forget is declared before window and startup,
    // it is destroyed after them, so the directory stays in force for as long as they exist.
    struct ForgetDirectory {
        ~ForgetDirectory() { SetResourceProgramDirectory(""); }
    } forget;
    // ProgramStartup is handed this window, so it is declared first and destroyed last.
    HeadlessMainWindow window;
    ProgramStartup startup(window, TheComponentFactory());
    const int loaded = startup.LoadResourcePackages();
    out << "== packages (" << loaded << " loaded)\n";
    PrintPackages(*startup.Registry().GetPackages(), out);
    out << "== registry\n";
    PrintCategory(*startup.Registry().GetRootCategory(), 0, out);
    // Reaching the end gives 0 whatever the number of loaded packages. The count and the listing
    // tell what was loaded, not the exit code.
    return 0;
}

}  // namespace

// The table lets any number of arguments through because Resources checks them itself and prints
// its own usage line.
void AddResourceCommands(CommandTable& table) {
    table.push_back({"resources", "[--appdir DIR]",
                     "loads the resource packages beside the program (or in DIR) as the program does at start-up: "
                     "prints each package with its file kinds in loading order, then the registry tree with the "
                     "package each component came from; a package that fails is reported on standard error",
                     kAnyArgumentCount, Resources});
}

}  // namespace vessaro::tool
