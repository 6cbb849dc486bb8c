/*
 * Loads the component packages found beside the program and, through a separate call, the schemas
 * directory as one more system package. Both functions need the component registry and take their
 * paths from ResourceProgramDirectory.
 */
#include "framework/resources/resource_package_startup.h"

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "framework/components/component_registry.h"
#include "framework/components/resource_package_directories.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_Components_Imp";
}

int LoadComponentPackages() {
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    QS_ASSERT(registry, kUnit);
    const std::string directory = ResourceProgramDirectory();
    const IntfPtr<IQ4XComponentPackages> packages = registry->GetPackages();
    int loaded = 0;
    const std::string systemPackage = directory + "system/system.q4x";
    if (FileExists(systemPackage)) {
        packages->LoadSystemPackage(systemPackage);
        // Reached only when LoadSystemPackage has returned; a missing file leaves the count at 0.
        // If the two scans below then load 3 and 2 packages, the answer is 1 + 3 + 2 = 6.
        loaded = 1;
    }
    loaded += packages->LoadPackagesFromDirectory(directory + "system/", true);
    loaded += packages->LoadPackagesFromDirectory(directory + "addins/", false);
    return loaded;
}

bool LoadSchemasDirectoryPackage() {
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    QS_ASSERT(registry, kUnit);
    const std::string schemas = ResourceProgramDirectory() + "schemas";
    if (!IsDirectory(schemas)) return false;
    registry->GetPackages()->LoadSystemPackage(schemas);
    return true;
}

}  // namespace vessaro
