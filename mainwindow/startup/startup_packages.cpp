#include "mainwindow/startup/startup_packages.h"

#include "framework/resources/resource_package_startup.h"
#include "objectmodel/object_models_access.h"

namespace vessaro {

int LoadPackagesAtStartUp() {
    const int loaded = LoadComponentPackages();
    const bool schemas = LoadSchemasDirectoryPackage();
    // Every ObjectModel file has been read: the types can be closed now.
    CompleteObjectModels();
    return loaded + (schemas ? 1 : 0);
}

}  // namespace vessaro
