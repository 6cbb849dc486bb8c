#include "framework/application/framework_registration.h"

#include "foundation/markup/markup_parser_registration.h"
#include "framework/application/debug_viewers.h"
#include "framework/application/image_addins.h"
#include "framework/application/image_list_browser.h"
#include "framework/application/resource_loader_registration.h"
#include "framework/application/view_container.h"
#include "framework/properties/property_types.h"
#include "framework/resources/builtin_schema_registration.h"
#include "framework/resources/schema_services.h"

namespace vessaro {

void RegisterFrameworkComponents(IQ4XStandardComponentFactory& factory) {
    // The framework's package loaders, resource loaders, actions and services
    // register here as they are built.
    RegisterMarkupParser();
    RegisterPropertyTypes(factory);
    RegisterSchemaServices(factory);
    RegisterBuiltInSchemas(factory);
    RegisterResourceLoaders(factory);
    RegisterDebugViewers(factory);
    // Compiled-in add-ins wait in the auto-registration queue for the application object.
    QueueStandardImageAddIns();
    QueueViewContainerAddIn();
    QueueImageListBrowserAddIn();
}

}  // namespace vessaro
