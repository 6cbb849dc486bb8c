// The explorer's commands: a tree of the info-node system built in memory
// over a project, one node a line; the files the programs find beside
// themselves and the browser program the Browse command starts.

#include <iostream>
#include <optional>

#include "app/vessaro/registration.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/host/ui_host.h"
#include "framework/actions/generic_trees.h"
#include "framework/application/main_window_host.h"
#include "framework/components/component_factory.h"
#include "framework/components/resource_package_directories.h"
#include "mainwindow/explorer/memory_generic_tree.h"
#include "mainwindow/explorer/tree_listing.h"
#include "mainwindow/actions/main_actions.h"
#include "mainwindow/startup/program_startup.h"
#include "project/output_interfaces.h"
#include "project/vessaro_project.h"
#include "tools/project_file_arguments.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

constexpr const char* kUsage = "vessaro-tool: usage: vessaro-tool explorer tree [--appdir DIR] [--project FILE] SCHEMA\n";

// Only the schema is required. A project file left empty means a tree without a project.
struct TreeOptions {
    std::string appDirectory;
    std::string projectFile;
    std::string schema;
};

// Returns false for an option without its value, an unknown option, an empty argument, a second
// schema or no schema at all. A repeated option keeps its last value.
bool ReadTreeOptions(const std::vector<std::string>& args, TreeOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        if ((args[i] == "--appdir" || args[i] == "--project") && i + 1 < args.size()) {
            (args[i] == "--appdir" ? options.appDirectory : options.projectFile) = args[i + 1];
            ++i;
        } else if (options.schema.empty() && !args[i].empty() && args[i][0] != '-') {
            options.schema = args[i];
        } else {
            return false;
        }
    }
    return !options.schema.empty();
}

// The resource program directory for the life of the command.
struct ProgramDirectory {
    explicit ProgramDirectory(const std::string& directory) { SetResourceProgramDirectory(directory); }
    // Runs on every way out of PrintTree, early returns and exceptions included, so the
    // process-wide setting doesn't outlast the command.
    ~ProgramDirectory() { SetResourceProgramDirectory(""); }
};

// Sets up the program without a window, finds the schema, loads the project if there is one, then
// builds and prints the tree. The locals are destroyed in reverse order, and the two guards below
// depend on that.
int PrintTree(const TreeOptions& options, std::ostream& out) {
    // The components have to be registered before the startup below is given the factory.
    RegisterAllComponents();
    // Set before the resource packages are loaded, because they are looked for from this
    // directory.
    const ProgramDirectory directory(options.appDirectory);
    HeadlessMainWindow window;
    ProgramStartup startup(window, TheComponentFactory());
    // Loading gives no result to test; trouble shows as messages at the host. The count taken here
    // is compared after loading, and one new message is enough to end with exit code 1.
    const size_t shownBefore = HeadlessHost().Shown().size();
    startup.LoadResourcePackages();
    startup.Registry().SetInteractive(false);
    if (HeadlessHost().Shown().size() != shownBefore) return 1;

    const IntfPtr<IqsInfoNodeSystem> system = TheInfoNodeSystem();
    // A missing info-node system gives a null schema, so both cases end in the same message.
    const IntfPtr<IqsInfoNodeTreeSchema> schema = system ? system->GetTreeSchemas()->Find(options.schema) : nullptr;
    if (!schema) {
        std::cerr << "vessaro-tool: no tree schema named " << options.schema << '\n';
        return 1;
    }
    IntfPtr<TVessaroProject> project;
    if (!options.projectFile.empty()) project = LoadProjectFile(options.projectFile);
    // The project's outputs and their settings hold each other.
    struct ReleaseOutputs {
        IntfPtr<TVessaroProject>& project;
        // Breaks the cycle, which reference counting alone would never release. The guard is
        // declared after the project, so it runs while that pointer is still held.
        ~ReleaseOutputs() {
            if (project) project->SetOutputs(nullptr);
        }
    } releaseOutputs{project};

    // Declared before the tree that is attached to it, so it outlives the tree.
    MemoryTreeControl control;
    const IntfPtr<TqsGenericTree_Memory> tree(new TqsGenericTree_Memory);
    tree->Attach(&control, schema);
    struct DetachTree {
        TqsGenericTree_Memory& tree;
        // Empties the tree and then detaches it, while tree and control both still exist. It also
        // runs when building throws.
        ~DetachTree() {
            tree.Clear();
            tree.Detach();
        }
    } detach{*tree};
    // The context has to be on the root before the build, which makes the nodes below it from
    // there. Without a project the root keeps the context it has.
    if (project) tree->GetRootNode()->GetInfoNode()->SetContext(IntfPtr<IInterface>(project.get()));
    system->GetTreeBuilder()->BuildTree(tree.get());
    // Prints from the control the tree was built into, so it has to come before the guard clears
    // the tree.
    PrintMemoryTree(control, out);
    return 0;
}

// Turns the outcome into exit codes: 2 for wrong arguments, 1 for an exception or a failure
// PrintTree has noticed, 0 for a printed tree.
int RunTree(const std::vector<std::string>& args, std::ostream& out) {
    TreeOptions options;
    if (!ReadTreeOptions(args, options)) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        return PrintTree(options, out);
    } catch (const Exception& e) {
        std::cerr << "vessaro-tool: " << e.Message() << '\n';
        return 1;
    }
}

// What the programs read beside themselves, each "found" or "missing", then
// the program Browse starts.
int PrintProgramFiles(const std::vector<std::string>&, std::ostream& out) {
    const std::string directory = ResourceProgramDirectory();
    out << "folder: " << directory << '\n';
    for (const char* name : {"system/system.q4x", "schemas", "Templates", "Defaults/GlobalCategories.CatDoc",
                             "html/welcome.html", "manual/index.html", "Sections.txt", "icons/vessaro.png",
                             "icons/VessaroBrowser.png"}) {
        // Plain joining, so the directory has to end with a separator.
        const std::string path = directory + name;
        // The names include folders, such as "schemas", as well as files, so both tests are
        // needed. A missing entry is only shown and doesn't change the exit code, which is 0 in
        // any case.
        out << (FileExists(path) || IsDirectory(path) ? "found " : "missing ") << name << '\n';
    }
    const std::string browser = TdmMainActions().BrowserProgram();
    out << "browser: " << browser << (FileExists(browser) ? "" : " (missing)") << '\n';
    return 0;
}

}  // namespace

// The first command is registered with no arguments and its handler ignores them; the second takes
// any number, as RunTree checks them itself.
void AddExplorerCommands(CommandTable& table) {
    table.push_back({"explorer programs", "",
                     "prints the folder the programs read their resources from, whether each is found there, "
                     "and the browser program the Browse command starts",
                     0, PrintProgramFiles});
    table.push_back({"explorer tree", "[--appdir DIR] [--project FILE] SCHEMA",
                     "builds the explorer's tree of that schema (ProjectContents, GlobalConfig) over the project "
                     "and prints one node a line: text, [class ID], image index",
                     kAnyArgumentCount, RunTree});
}

}  // namespace vessaro::tool
