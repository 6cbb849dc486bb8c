/*
 * Fills the component factory with the framework's resource loaders, one instance for each kind,
 * all under the resource loader category. The package loaders are registered first through their
 * own function, then the loaders listed here one after another. A template creates each loader and
 * hands the same object over twice, as the registered instance and as the information about it.
 */
#include "framework/application/resource_loader_registration.h"

#include "framework/actions/actions_loader.h"
#include "framework/actions/mini_tools_loader.h"
#include "framework/actions/q4x_actions_loader.h"
#include "framework/components/resource_package_kinds.h"
#include "framework/images/image_lists_loader.h"
#include "framework/properties/property_defs_loader.h"
#include "framework/resources/components_loader.h"
#include "framework/resources/resource_package_loaders.h"
#include "framework/resources/schema_loaders.h"

namespace vessaro {

namespace {
// A loader is also the information of its registration (its priority).
template <class Loader>
void RegisterLoader(IQ4XStandardComponentFactory& factory, const char* kind, const std::string& description) {
    // Holds a reference of its own, so the object lives through the call while two of its
    // interfaces are handed over.
    IntfPtr<Loader> loader(new Loader);
    // The cast compiles just for loaders that derive from IQ4XResourceLoaderInfo, so a new loader
    // has to implement it to be registered this way.
    factory.RegisterInstanceWithInfo(kResourceLoadersCategory, kind, IntfPtr<IInterface>(loader.get()), description,
                                     "", IntfPtr<IInterface>(static_cast<IQ4XResourceLoaderInfo*>(loader.get())));
}
}  // namespace

// Makes new loader objects on each call; a second call on one factory would offer it the same
// kinds again.
void RegisterResourceLoaders(IQ4XStandardComponentFactory& factory) {
    RegisterResourcePackageLoaders(factory);
    RegisterLoader<TqsQ4XResourceLoader_Schema>(factory, "schema", "Q4R XML Schema Loader");
    RegisterLoader<TqsQ4XResourceLoader_Schema_Doc>(
        factory, "schema_doc",
        "Q4R XML Schema Loader for \"incomplete\" schemas. (Schemas containing only documentation for other "
        "schemas)");
    RegisterLoader<TqsQ4XResourceLoader_ImageLists>(factory, "ImageLists", "Handles loading of .ImageLists");
    RegisterLoader<TqsQ4XResourceLoader_PropertyDefs>(factory, "PropertyDefs",
                                                      "Handles loading of Property Def resources");
    RegisterLoader<TqsQ4XResourceLoader_Actions>(factory, "Actions", "Actions loader");
    RegisterLoader<TQ4XResourceLoader_Components>(factory, "components", "Loads .Components files");
    RegisterLoader<TQ4XResourceLoader_Q4XActions>(factory, "Q4XActions", "Loads .Q4XActions files");
    RegisterLoader<TQ4XResourceLoader_MiniTools>(factory, "MiniTools", "Loads .MiniTools files");
}

}  // namespace vessaro
