#pragma once
// A package's files grouped by kind (the extension), each kind with the
// resource loader registered under "ResourceLoaders" for it, and the order in
// which the kinds load: higher priority first, kinds without a loader last.

#include <string>
#include <vector>

#include "foundation/base/interface_strings.h"
#include "framework/components/resource_package_files.h"

namespace vessaro {

inline constexpr const char* kResourceLoadersCategory = "ResourceLoaders";
// The priority of a kind whose loader gives none.
inline constexpr std::int32_t kNoLoaderPriority = -1000;

class TQ4XPackageFileKind final : public TInterfacedObject,
                                  public virtual IQ4XPackageFileKind,
                                  public virtual IQ4XDeepReleaseable {
public:
    // loaderComponent may be nil: the kind has no loader.
    TQ4XPackageFileKind(IQ4XComponentPackage* package, IntfPtr<IQ4XComponent> loaderComponent, std::string name);

    IntfPtr<IQ4XComponentPackage> GetPackage() override { return IntfPtr<IQ4XComponentPackage>(package_); }
    // The loader component's instance; nil when it is not a resource loader.
    IntfPtr<IQ4XResourceLoader> GetResourceLoader() override;
    IntfPtr<IQ4XResourceLoaderInfo> GetResourceLoaderInfo() override;
    std::string GetName() override { return name_; }
    IntfPtr<IQ4XResourcePackageFiles> GetFiles() override { return files_; }
    void DeepRelease() override;

private:
    IQ4XComponentPackage* package_;  // not counted
    IntfPtr<IQ4XComponent> loaderComponent_;
    IntfPtr<ResourcePackageFilesWithDeepRelease> files_;
    std::string name_;
};

class TQ4XPackageFileKinds final : public TInterfacedObject,
                                   public virtual IQ4XPackageFileKinds,
                                   public virtual IQ4XDeepReleaseable {
public:
    explicit TQ4XPackageFileKinds(IQ4XComponentPackage* package)
        : package_(package), kinds_(new TqsSortedInterfaceStrings) {}

    int GetCount() override { return kinds_->Count(); }
    // In the order of the kinds' names, ignoring case.
    IntfPtr<IQ4XPackageFileKind> GetItem(int index) override;
    void AddFile(IQ4XResourcePackageFile* file) override;
    void Clear() override { kinds_->Clear(); }
    void DeepRelease() override;

private:
    IQ4XComponentPackage* package_;  // not counted
    IntfPtr<TqsSortedInterfaceStrings> kinds_;
};

// The kinds of a list in loading order: by the priority of their loader
// info, highest first; kinds of equal priority keep the list's order.
std::vector<IntfPtr<IQ4XPackageFileKind>> KindsInLoadingOrder(IQ4XPackageFileKinds& kinds);

}  // namespace vessaro
