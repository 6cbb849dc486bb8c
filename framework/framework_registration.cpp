#include "framework/framework_registration.h"

#include "foundation/markup_parser_registration.h"
#include "framework/builtin_schema_registration.h"
#include "framework/image_addins.h"
#include "framework/property_types.h"
#include "framework/resource_loader_registration.h"
#include "framework/schema_services.h"

namespace vessaro {

void RegisterFrameworkComponents(IQ4XStandardComponentFactory& factory) {
    // The framework's package loaders, resource loaders, actions and services
    // register here as they are built.
    RegisterMarkupParser();
    RegisterPropertyTypes(factory);
    RegisterSchemaServices(factory);
    RegisterBuiltInSchemas(factory);
    RegisterResourceLoaders(factory);
    // Compiled-in add-ins wait in the auto-registration queue for the application object.
    QueueStandardImageAddIns();
}

}  // namespace vessaro
