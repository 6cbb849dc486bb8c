// Looking database drivers up in the registry.

#include "output/database/db_driver_lookup.h"

#include "foundation/base/errors.h"
#include "framework/components/component_interfaces.h"
#include "framework/properties/property_interfaces.h"
#include "framework/properties/property_system.h"
#include "output/database/db_driver.h"

namespace vessaro {

// Leads from a registered driver name to a usable driver. MustFindDatabaseDriver finds the
// component, ActiveDatabaseDriver gets the driver from its active instance, and
// CreateDatabaseDriverProperties makes the property set to hand to it. A missing category gives an
// empty name list here, not an error.
std::vector<std::string> DatabaseDriverNames(IQ4XApplication& registry) {
    std::vector<std::string> names;
    const IntfPtr<IQ4XComponentCategory> category = registry.FindCategory(kDatabaseDriversCategory);
    if (!category) return names;
    const IntfPtr<IQ4XComponents> components = category->GetComponents();
    for (int i = 0; i < components->GetCount(); ++i) names.push_back(components->GetItem(i)->GetName());
    return names;
}

IntfPtr<IQ4XComponent> MustFindDatabaseDriver(IQ4XApplication& registry, const std::string& name) {
    if (IntfPtr<IQ4XComponent> component = registry.FindComponent(kDatabaseDriversCategory, name)) return component;
    std::string known;
    // Builds the list for the message, with a comma before each name but the first; an empty
    // registry shows as "none".
    for (const std::string& driver : DatabaseDriverNames(registry)) known += (known.empty() ? "" : ", ") + driver;
    throw Exception("Unknown database driver: " + name + " (known drivers: " + (known.empty() ? "none" : known) +
                    ")");
}

IntfPtr<IqsQ4RDBDriver> ActiveDatabaseDriver(IQ4XComponent& component) {
    // The instance is asked for the driver interface, so a component of another kind gives null
    // and raises below.
    IntfPtr<IqsQ4RDBDriver> driver = Supports<IqsQ4RDBDriver>(component.GetActiveInstance().get());
    if (!driver) throw Exception("The component " + component.GetName() + " is no database driver");
    return driver;
}

IntfPtr<IQ4XTypedProperties> CreateDatabaseDriverProperties(IQ4XComponent& component) {
    return ThePropertySystem()->GetComponentPropertyClasses()->CreateTypedProperties(&component);
}

}  // namespace vessaro
