// The read-only pages of Global Configuration.

#include "mainwindow/nodeeditors/global_info_pages.h"

#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "framework/components/program_directories.h"
#include "mainwindow/nodeeditors/info_node_handler_registration.h"
#include "output/database/db_driver.h"
#include "platform/registry_store.h"
#include "project/output_format_info.h"
#include "project/output_formats_loader.h"

#ifndef VESSARO_VERSION
// Builds the tables of three read-only pages and connects their node classes to the editor that
// shows them. GlobalInfoPageOf picks a builder by node class ID; two builders walk a category of
// the component registry, the third lists the version and folders. The add-in asks for the form's
// maker only when an editor is created, so the maker may be installed after registration. The
// version below applies when the build defines none.
#define VESSARO_VERSION "1.0.0.0"
#endif

namespace vessaro {

namespace {

template <class Visit>
void ForEachComponent(const char* path, Visit visit) {
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    const IntfPtr<IQ4XComponentCategory> category = registry ? registry->FindCategory(path) : nullptr;
    // Without a registry or the category nothing is visited, and the page keeps its heading and
    // columns but has no rows.
    if (!category) return;
    const IntfPtr<IQ4XComponents> components = category->GetComponents();
    for (int i = 0; i < components->GetCount(); ++i) visit(*components->GetItem(i));
}

GlobalInfoPage OutputEnginesPage() {
    GlobalInfoPage page{"The output engines a project's outputs can use.",
                        {"Engine", "Title", "Format", "Run-time database for the browser"},
                        {}};
    ForEachComponent(kOutputEnginesCategory, [&](IQ4XComponent& engine) {
        // The stand-by engine of outputs whose engine is missing is no choice.
        if (engine.GetName() == "Unknown") return;
        // An engine whose info lacks this interface is still listed, with an empty format and "No"
        // in the last column.
        const IntfPtr<IQ4ROutputEngineInfo> info = Supports<IQ4ROutputEngineInfo>(engine.GetInfo().get());
        page.rows.push_back({engine.GetName(), engine.GetCaption(), info ? info->GetFormatName() : std::string(),
                             info && info->GetSupportedByBrowser() ? "Yes" : "No"});
    });
    return page;
}

GlobalInfoPage DatabaseDriversPage() {
    GlobalInfoPage page{"The database drivers a database schema document can read its schema through.",
                        {"Driver", "Description"},
                        {}};
    ForEachComponent(kDatabaseDriversCategory, [&](IQ4XComponent& driver) {
        // Cells go by position, so their order must match the column titles above.
        page.rows.push_back({driver.GetName(), driver.GetSummary()});
    });
    return page;
}

GlobalInfoPage AboutPage() {
    return {"Vessaro writes the help of Object Pascal libraries from their sources.",
            {"", ""},
            {{"Version", VESSARO_VERSION},
             {"Program folder", ProgramDirectory()},
             {"Settings", TqsRegistryStore::DefaultFileName()},
             {"Data", UserDataDirectory()},
             {"Caches", UserCacheDirectory()}}};
}

}  // namespace

GlobalInfoPage GlobalInfoPageOf(const std::string& nodeClassID) {
    // These IDs must match those in RegisterGlobalInfoPages exactly; a class registered there but
    // not handled here would get an empty page.
    if (nodeClassID == "OutputEngines") return OutputEnginesPage();
    if (nodeClassID == "DatabaseDrivers") return DatabaseDriversPage();
    if (nodeClassID == "About") return AboutPage();
    return {};
}

NodeEditorMaker& GlobalInfoPageEditorMaker() {
    static NodeEditorMaker maker;
    return maker;
}

IntfPtr<IInterface> TqsInfoNodeEditorAddIn_GlobalInfoPage::CreateEditor() {
    const NodeEditorMaker& maker = GlobalInfoPageEditorMaker();
    if (!maker) return nullptr;
    // Passes through the raw pointer to change the interface type; the maker's own result lives
    // until the end of this statement.
    return IntfPtr<IInterface>(maker().get());
}

void RegisterGlobalInfoPages(IqsInfoNodeSystem& system) {
    const IntfPtr<IqsInfoNodeEditorAddIn> addIn = MakeInterface<TqsInfoNodeEditorAddIn_GlobalInfoPage>();
    // One add-in serves all three classes, which works because it keeps no state. The nil handler
    // leaves handlers already set on a class in place.
    for (const char* id : {"OutputEngines", "DatabaseDrivers", "About"}) SetNodeClassHandlers(system, id, nullptr, addIn);
}

}  // namespace vessaro
