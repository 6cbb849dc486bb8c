/*
 * Loads one resource package into a registry built anew for the call, then activates every
 * component in its schema category. The factory is filled with services, schemas, loaders and
 * explorer components before the startup object is built over it, and the package is loaded
 * through that object's registry. The parsed shipped schemas are shared between calls, while each
 * call wraps them in new holders.
 */
#include "fuzz/resource_fuzzing.h"

#include <map>
#include <memory>

#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/markup/builtin_schemas.h"
#include "framework/application/main_window_host.h"
#include "framework/application/resource_loader_registration.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_interfaces.h"
#include "framework/resources/builtin_schema_registration.h"
#include "framework/resources/schema_services.h"
#include "fuzz/fuzz_support.h"
#include "mainwindow/explorer/explorer_registration.h"
#include "mainwindow/startup/program_startup.h"
#include "framework/actions/info_node_trees.h"

namespace vessaro::fuzz {

namespace {

// A schema kept for the whole process, handed to each registry.
class TSharedSchema : public TInterfacedObject, public IqsDTDHolder {
public:
    // Borrows the schema: a holder may go with its registry, but the schema must stay for the next
    // call's holder.
    explicit TSharedSchema(TSGML_DTD* schema) : schema_(schema) {}
    TSGML_DTD* GetDTD() override { return schema_; }

private:
    TSGML_DTD* schema_;
};

// The schemas of the shipped system package, by name; kept to the end of
// the process, as schemas are.
const std::map<std::string, TSGML_DTD*>& ShippedSchemas() {
    // The lambda runs at the first call only. The map is never deleted, so no destructor at
    // process exit takes the schemas away.
    static const std::map<std::string, TSGML_DTD*>* const schemas = [] {
        auto* read = new std::map<std::string, TSGML_DTD*>;
        const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
        for (const char* name : {"Q4XComponents", "QSImageLists", "QSActions", "Q4XActions", "Q4XMiniTools", "QSNodeSet"}) {
            std::unique_ptr<TSGML_DTD> schema =
                loader->LoadSchemaFromFile(std::string(VESSARO_SYSTEM_PACKAGE_DIR) + "/" + name + ".schema");
            if (!schema) Finding(std::string("the shipped schema ") + name + " does not load");
            (*read)[name] = schema.release();
        }
        return read;
    }();
    return *schemas;
}

// Every component of the category and its subcategories made, as their
// first use makes them (a schema component parses its file).
void UseComponents(IQ4XComponentCategory& category) {
    const IntfPtr<IQ4XComponents> components = category.GetComponents();
    // Each component gets its own Expect, so one that refuses its file does not keep the rest from
    // being tried.
    for (int i = 0; i < components->GetCount(); ++i) Expect([&] { components->GetItem(i)->GetActiveInstance(); });
    const IntfPtr<IQ4XComponentCategories> categories = category.GetCategories();
    for (int i = 0; i < categories->GetCount(); ++i) UseComponents(*categories->GetItem(i));
}

}  // namespace

void LoadResourcePackage(const std::string& path) {
    PrepareProcess();
    IntfPtr<TQ4XStandardComponentFactory> factory(new TQ4XStandardComponentFactory);
    RegisterSchemaServices(*factory);
    RegisterBuiltInSchemas(*factory);
    for (const auto& [name, schema] : ShippedSchemas())
        factory->RegisterInstanceWithInfo(kSchemasCategory, name, IntfPtr<IInterface>(new TSharedSchema(schema)), "",
                                          "", nullptr);
    RegisterResourceLoaders(*factory);
    // Node sets read into a fresh info-node system.
    RegisterExplorerComponents(*factory);
    // The system is held in a global; without this reset the one from an earlier package would
    // still be there when the install runs.
    TheInfoNodeSystem() = nullptr;
    InstallExplorerInfoNodeSystem();
    HeadlessMainWindow window;
    ProgramStartup startup(window, *factory);
    // Declared last, so destroyed first: Forget runs while startup and window still exist, also
    // when an exception leaves the function.
    struct ForgetWindow {
        HeadlessMainWindow& window;
        ~ForgetWindow() { window.Forget(); }
    } forget{window};
    Expect([&] { startup.Registry().GetPackages()->LoadSystemPackage(path); });
    // Runs even after a refused load, so schemas registered before the refusal are used too.
    if (const IntfPtr<IQ4XComponentCategory> schemas = startup.Registry().FindCategory(kSchemasCategory))
        UseComponents(*schemas);
}

}  // namespace vessaro::fuzz
