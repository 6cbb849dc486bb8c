// The browser's commands: what its main window lists after opening a
// run-time database.

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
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

}  // namespace

void AddBrowseCommands(CommandTable& table) {
    table.push_back({"browse lists", "<file.Q4R>",
                     "open a run-time database as the browser does and print every list of its main window", 1,
                     ListBrowserLists});
}

}  // namespace vessaro::tool
