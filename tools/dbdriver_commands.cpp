// dbdriver read: a database driver reads a database, with the properties
// given on the command line, and the tool prints its schema text or error.

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "framework/components/resource_package_directories.h"
#include "framework/properties/property_interfaces.h"
#include "framework/resources/resource_package_startup.h"
#include "app/vessaro/registration.h"
#include "output/database/db_driver.h"
#include "output/database/db_driver_lookup.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// Joins the names for an error text: two properties Server and User give "Server, User", and a
// driver without properties gives "none".
std::string PropertyNamesOf(IQ4XTypedProperties& properties) {
    std::string names;
    for (int i = 0; i < properties.GetCount(); ++i) names += (i > 0 ? ", " : "") + properties.GetItem(i)->GetName();
    return names.empty() ? "none" : names;
}

// DRIVER [NAME=VALUE]...: the packages beside the tool give the drivers
// their property definitions; a name the driver does not define is refused.
int ReadDatabaseSchema(const std::vector<std::string>& args, std::ostream& out) {
    if (args.empty()) {
        std::cerr << "vessaro-tool: usage: vessaro-tool dbdriver read DRIVER [NAME=VALUE]...\n";
        return 2;
    }
    // The order matters: components are registered, the registry is created, and the packages are
    // loaded into it. Only then can the driver and its property definitions be found.
    RegisterAllComponents();
    SetResourceProgramDirectory("");
    const IntfPtr<IQ4XApplication> registry = CreateQ4XApplication();
    struct Cleanup {
        // Clears the global registry pointer on each way out, exceptions included. It is declared
        // after `registry` and so runs before that pointer lets go; the driver and its properties,
        // declared later still, are released earlier.
        ~Cleanup() { TheComponentRegistry() = nullptr; }
    } cleanup;
    LoadComponentPackages();

    const IntfPtr<IQ4XComponent> component = MustFindDatabaseDriver(*registry, args[0]);
    const IntfPtr<IQ4XTypedProperties> properties = CreateDatabaseDriverProperties(*component);
    for (size_t i = 1; i < args.size(); ++i) {
        // Splits at the first '=', so a value may contain more of them: "Source=Provider=X" sets
        // Source to "Provider=X". Nothing after the first '=' is a valid value too, an empty one.
        const size_t equals = args[i].find('=');
        if (equals == std::string::npos) {
            std::cerr << "vessaro-tool: expected NAME=VALUE, not: " << args[i] << '\n';
            return 2;
        }
        const std::string name = args[i].substr(0, equals);
        // Checked before the value is set, so that a mistyped name is answered with the names the
        // driver does know. The exception is not caught here; Cleanup still runs on its way out.
        if (!properties->FindByName(name))
            throw Exception("The database driver " + component->GetName() + " has no property " + name +
                            " (its properties: " + PropertyNamesOf(*properties) + ")");
        properties->SetValueByName(name, args[i].substr(equals + 1), false);
    }
    std::string error, text;
    // On false the driver's own error text goes to the error stream and nothing to `out`, so a
    // caller never takes an error for schema text.
    if (!ActiveDatabaseDriver(*component)->ReadSchema(0, properties.get(), false, error, text)) {
        std::cerr << "vessaro-tool: " << error << '\n';
        return 1;
    }
    out << text;
    return 0;
}

}  // namespace

void AddDatabaseDriverCommands(CommandTable& table) {
    // The count is left open because the number of NAME=VALUE pairs depends on the driver;
    // ReadDatabaseSchema itself insists on the driver name.
    table.push_back({"dbdriver read", "DRIVER [NAME=VALUE]...",
                     "reads a database through the driver (\"ADO 2.1\", \"Access DAO 3.X\", \"DBISAM 2.X\") with "
                     "the properties given and prints its schema text",
                     kAnyArgumentCount, ReadDatabaseSchema});
}

}  // namespace vessaro::tool
