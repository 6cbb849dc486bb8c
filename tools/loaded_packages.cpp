// Loading the resource packages for the build commands.

#include "tools/loaded_packages.h"

#include <iostream>

#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "framework/components/component_registry.h"
#include "framework/components/resource_package_directories.h"
#include "framework/resources/resource_package_startup.h"
#include "app/vessaro/registration.h"

namespace vessaro::tool {

bool ReadPackageOption(const std::vector<std::string>& args, size_t& index, PackageOptions& options) {
    // Both options need a word after them, so the last word of the command line is refused before
    // its name is looked at, and index does not move.
    if (index + 1 >= args.size()) return false;
    if (args[index] == "--appdir") {
        options.appDirectory = args[++index];
        return true;
    }
    if (args[index] == "--package") {
        options.packages.push_back(args[++index]);
        return true;
    }
    return false;
}

LoadedPackages::LoadedPackages(const PackageOptions& options) {
    RegisterAllComponents();
    SetResourceProgramDirectory(options.appDirectory);
    registry_ = CreateQ4XApplication();
    // Packages of the program's directories that fail are shown and skipped.
    const size_t shownBefore = HeadlessHost().Shown().size();
    LoadComponentPackages();
    LoadSchemasDirectoryPackage();
    for (const std::string& path : options.packages) {
        try {
            registry_->GetPackages()->LoadSystemPackage(path);
        } catch (const EAbort&) {
            // An abort counts as a failure but prints nothing. In both handlers the loop goes on
            // to the next extra package.
            failed_ = true;
        } catch (const Exception& e) {
            std::cerr << "vessaro-tool: " << e.Message() << '\n';
            failed_ = true;
        }
    }
    // Failures in the directories' packages reach this code only as messages shown by the host, so
    // a changed count stands for failure: 0 before and 2 now sets failed_.
    if (HeadlessHost().Shown().size() != shownBefore) failed_ = true;
}

LoadedPackages::~LoadedPackages() {
    // Both references to the registry are dropped before the program directory is reset.
    registry_ = nullptr;
    TheComponentRegistry() = nullptr;
    SetResourceProgramDirectory("");
}

}  // namespace vessaro::tool
