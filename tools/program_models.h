#pragma once
// The registry made as start-up makes it, with the packages beside the
// program loaded and the object models completed; released with the object.

#include "framework/components/component_registry.h"
#include "framework/components/resource_package_directories.h"
#include "app/vessaro/registration.h"
#include "mainwindow/startup/startup_packages.h"

namespace vessaro::tool {

class TProgramModels {
public:
    TProgramModels() {
        RegisterAllComponents();
        SetResourceProgramDirectory("");
        CreateQ4XApplication();
        LoadPackagesAtStartUp();
    }
    ~TProgramModels() { TheComponentRegistry() = nullptr; }
    TProgramModels(const TProgramModels&) = delete;
    TProgramModels& operator=(const TProgramModels&) = delete;
};

}  // namespace vessaro::tool
