// The browser's commands: what its main window lists after opening a
// run-time database.

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "browser/browser_settings.h"
#include "browser/diagram_data_module.h"
#include "browser/diagramkit/diagram_box.h"
#include "browser/help_displayer.h"
#include "browser/help_pages.h"
#include "browser/main_window_model.h"
#include "browser/vessaro_browser.h"
#include "foundation/files/file_names.h"
#include "foundation/host/ui_host.h"
#include "platform/registry_store.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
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

// The diagram as the browser's diagram box shows it, written as a diagram
// file (styles and objects).
void WriteDiagramFile(TqsTreeDiagram& diagram, const std::string& name, bool horizontal, const std::string& file) {
    TdmQ4Diagram module;
    TDCDiagramBox box;
    RegisterDiagramBoxClasses(box);
    box.DataClasses.RegisterDataClass(VertexDataClass());
    box.Library = &module.Q4RB_InheritanceDiagramStyle;
    box.DataUpdate = duManual;
    module.MainWindowDiagramBox = [&box] { return &box; };
    module.ShowTreeDiagram(&box, &diagram, name, horizontal);
    box.SaveToFile(file, module.Q4RB_InheritanceDiagramStyle);
}

// Opens the file as the browser does and prints the laid-out diagram of a
// class (or an interface) with the fixed metrics, then its bounds; with
// --q4ddf also writes it as the diagram box holds it.
int PrintDiagram(const std::vector<std::string>& args, std::ostream& out) {
    bool horizontal = false;
    bool interface = false;
    std::string diagramFile;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--horizontal")
            horizontal = true;
        else if (arg == "--interface")
            interface = true;
        else if (arg == "--q4ddf" && i + 1 < args.size())
            diagramFile = args[++i];
        else
            names.push_back(arg);
    }
    if (names.size() != 2) {
        out << "browse diagram needs a file and a name: <file.Q4R> NAME [--horizontal] [--interface] "
               "[--q4ddf OUT]\n";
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
        if (!diagramFile.empty()) {
            WriteDiagramFile(*diagram.diagram, names[1], horizontal, diagramFile);
            out << "written: " << diagramFile << '\n';
        }
    } catch (const std::exception& e) {
        out << e.what() << '\n';
        return 1;
    }
    return 0;
}

// Prints each WinHelp call and, for a jump, the page the browser would
// open for the database's output (or why there is none); a page of a
// compiled help file is found among its pages, unpacked into the user's
// cache.
class PrintingWinHelp final : public IqsWinHelpTarget {
public:
    PrintingWinHelp(std::ostream& out, std::string database) : out_(out), database_(std::move(database)) {}
    bool WinHelp(std::uintptr_t, const std::string& helpFile, std::uint16_t command, std::uintptr_t data,
                 const std::string& macro) override {
        out_ << "WinHelp " << helpFile << ' ';
        if (command != kHelpCommand) {
            out_ << (command == kHelpForceFile ? std::string("HELP_FORCEFILE") : std::to_string(command)) << ' '
                 << data << '\n';
            return true;
        }
        out_ << "HELP_COMMAND " << macro << '\n';
        const THelpTopicPlace place = PlaceHelpTopic(database_, TopicOfJumpMacro(macro), HelpPageCache());
        page = place.page;
        out_ << (page.empty() ? "no page: " + place.problem : "page: " + page) << '\n';
        return !page.empty();
    }
    std::string page;

private:
    std::ostream& out_;
    std::string database_;
};

// Opens the file as the browser does and runs the jump a double click on
// the symbol makes: KIND is unit, class, interface, type, var, const,
// resourcestring, routine (OWNER: its unit), property, method or event
// (OWNER: the class or interface).
int PrintJump(const std::vector<std::string>& args, std::ostream& out) {
    static const char* const kUsage =
        "browse jump needs a file, a kind and a name: <file.Q4R> KIND NAME [OWNER]; KIND is unit, class, "
        "interface, type, var, const, resourcestring, routine, property, method or event\n";
    if (args.size() < 3 || args.size() > 4) {
        out << kUsage;
        return 1;
    }
    const std::string& file = args[0];
    const std::string kind = args[1];
    const std::string& name = args[2];
    const std::string owner = args.size() > 3 ? args[3] : std::string();
    TqsVessaroBrowser browser;
    try {
        browser.Connect(file);
    } catch (const std::exception& e) {
        out << kOpeningFailedText << e.what() << '\n';
        return 1;
    }
    TL1HelpDisplayer help;
    help.SetHelpFile(0, ChangeFileExt(file, ".HLP"));
    help.SetSymbolTable(browser.GetSymbolTable());
    PrintingWinHelp target(out, file);
    SetWinHelpTarget(&target);
    HeadlessHost().SetOutput(&out);
    const bool ownerIsClass = browser.GetSymbolTable() && browser.GetSymbolTable()->FindClass(owner) != nullptr;
    bool known = true;
    if (kind == "unit") help.ShowUnit(name);
    else if (kind == "class") help.ShowClass(name);
    else if (kind == "interface") help.ShowInterface(name);
    else if (kind == "type") help.ShowType(name);
    else if (kind == "var") help.ShowVariable(name);
    else if (kind == "const") help.ShowConstant(name);
    else if (kind == "resourcestring") help.ShowResourceString(name);
    else if (kind == "routine") help.ShowRoutine(owner, name);
    else if (kind == "property") help.ShowProperty(ownerIsClass, owner, name);
    else if (kind == "method") help.ShowMethod(ownerIsClass, owner, name);
    else if (kind == "event") help.ShowEvent(ownerIsClass, owner, name);
    else known = false;
    SetWinHelpTarget(nullptr);
    HeadlessHost().SetOutput(&std::cerr);
    if (!known) {
        out << "unknown kind: " << kind << '\n' << kUsage;
        return 1;
    }
    return target.page.empty() ? 1 : 0;
}

}  // namespace

void AddBrowseCommands(CommandTable& table) {
    table.push_back({"browse lists", "<file.Q4R>",
                     "open a run-time database as the browser does and print every list of its main window", 1,
                     ListBrowserLists});
    table.push_back({"browse diagram", "<file.Q4R> NAME [--horizontal] [--interface] [--q4ddf OUT]",
                     "print the laid-out inheritance diagram of a class or interface (fixed metrics); "
                     "--q4ddf writes it as a diagram file",
                     kAnyArgumentCount, PrintDiagram});
    table.push_back({"browse jump", "<file.Q4R> KIND NAME [OWNER]",
                     "print the WinHelp calls of the browser's jump to a symbol's topic and the page of the "
                     "database's output it would open (read out of a .chm into the user's cache)",
                     kAnyArgumentCount, PrintJump});
}

}  // namespace vessaro::tool
