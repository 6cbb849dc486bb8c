// The browser's commands: what its main window lists after opening a
// run-time database.

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "browser/browser_settings.h"
#include "browser/main_window_model.h"
#include "browser/vessaro_browser.h"
#include "platform/registry_store.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// A registry store of its own, so that listing leaves the user's settings
// alone; removed afterwards.
class ScratchRegistry {
public:
    ScratchRegistry()
        : file_(std::filesystem::temp_directory_path() /
                ("vessaro-browse-" + std::to_string(::getpid()) + ".registry")) {}
    ~ScratchRegistry() {
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
        std::filesystem::remove(file_.string() + ".lock", ignored);
    }
    std::string FileName() const { return file_.string(); }

private:
    std::filesystem::path file_;
};

// Opens the file as the browser's main window does and prints each list:
// "<list>: <n>", then its entries, one a line. A failed opening has shown
// its message through the user-interface host.
int ListBrowserLists(const std::vector<std::string>& args, std::ostream& out) {
    ScratchRegistry registry;
    TqsRegistryStore store(registry.FileName());
    TVessaroBrowserSettings settings(store);
    TqsVessaroBrowser browser;
    TBrowserMainWindowModel model(browser, settings);
    if (!model.Connect(args[0])) return 1;
    for (TBrowserList* list : model.Lists()) {
        out << list->Name() << ": " << list->Items().Count() << '\n';
        for (const std::string& item : list->Items()) out << "  " << item << '\n';
    }
    return 0;
}

// Prints one node a line, indented by depth: "name left,top,right,bottom".
void PrintDiagramNodes(const TqsTreeDiagramNode& root, std::ostream& out) {
    std::vector<std::pair<const TqsTreeDiagramNode*, int>> pending{{&root, 0}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        out << std::string(2 * static_cast<size_t>(depth), ' ') << node->GetName() << ' ' << node->Left << ','
            << node->Top << ',' << node->Right << ',' << node->Bottom << '\n';
        for (int i = node->ChildCount() - 1; i >= 0; --i) pending.emplace_back(node->GetChild(i), depth + 1);
    }
}

// Opens the file as the browser does and prints the laid-out diagram of a
// class (or an interface) with the fixed metrics, then its bounds.
int PrintDiagram(const std::vector<std::string>& args, std::ostream& out) {
    bool horizontal = false;
    bool interface = false;
    std::vector<std::string> names;
    for (const std::string& arg : args) {
        if (arg == "--horizontal")
            horizontal = true;
        else if (arg == "--interface")
            interface = true;
        else
            names.push_back(arg);
    }
    if (names.size() != 2) {
        out << "browse diagram needs a file and a name: <file.Q4R> NAME [--horizontal] [--interface]\n";
        return 1;
    }
    TqsVessaroBrowser browser;
    try {
        browser.Connect(names[0]);
        TBrowserDiagram diagram = interface ? browser.GetInterfaceTreeDiagram(names[1], horizontal)
                                            : browser.GetTreeDiagram(names[1], horizontal);
        if (diagram.diagram == nullptr) {
            out << "Couldn't find node named: " << names[1] << " in tree.\n";
            return 1;
        }
        out << "metrics: fixed, 7 units a character, 13 high\n";
        PrintDiagramNodes(*diagram.diagram->Root(), out);
        const TRect bounds = diagram.diagram->GetBounds();
        out << "bounds " << bounds.Left << ',' << bounds.Top << ',' << bounds.Right << ',' << bounds.Bottom << '\n';
    } catch (const std::exception& e) {
        out << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

void AddBrowseCommands(CommandTable& table) {
    table.push_back({"browse lists", "<file.Q4R>",
                     "open a run-time database as the browser does and print every list of its main window", 1,
                     ListBrowserLists});
    table.push_back({"browse diagram", "<file.Q4R> NAME [--horizontal] [--interface]",
                     "print the laid-out inheritance diagram of a class or interface (fixed metrics)",
                     kAnyArgumentCount, PrintDiagram});
}

}  // namespace vessaro::tool
