#pragma once
// The resource packages of the build commands: the options that name them
// and the registry loaded as the program loads it, then with the extra ones.

#include <string>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {
class IQ4XApplication;
}

namespace vessaro::tool {

struct PackageOptions {
    std::string appDirectory;
    std::vector<std::string> packages;
};

// Takes "--appdir DIR" or "--package DIR" at args[index] (moving index to
// its last word); false for any other argument.
bool ReadPackageOption(const std::vector<std::string>& args, size_t& index, PackageOptions& options);

// Registers the components, makes the registry and loads the packages beside
// the program (or in the directory given), then each extra package. Package
// errors go to standard error and make Failed true. The registry is dropped
// when the object dies.
class LoadedPackages {
public:
    explicit LoadedPackages(const PackageOptions& options);
    ~LoadedPackages();
    LoadedPackages(const LoadedPackages&) = delete;
    LoadedPackages& operator=(const LoadedPackages&) = delete;
    IQ4XApplication& Registry() { return *registry_; }
    bool Failed() const { return failed_; }

private:
    IntfPtr<IQ4XApplication> registry_;
    bool failed_ = false;
};

}  // namespace vessaro::tool
