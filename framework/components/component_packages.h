#pragma once
// Component packages: where a component's instance comes from. The built-in
// package turns the standard factory's registrations with information into
// components; the package list of the registry holds the packages loaded
// from disk (resource packages: a zip file or a directory named "*.Q4X", or
// the program's schemas directory), whose files go to the resource loaders.

#include <string>

#include "foundation/base/errors.h"
#include "foundation/base/interface_strings.h"
#include "framework/components/component_interfaces.h"

namespace vessaro {

class TQ4XComponentPackage final : public TInterfacedObject,
                                   public virtual IQ4XDeepReleaseable,
                                   public virtual IQ4XComponentPackageSetup,
                                   public virtual IQ4XComponentPackage {
public:
    // A package read by the loader from the path; its factory is bound later.
    TQ4XComponentPackage(IQ4XApplication* application, IQ4XResourcePackageLoader* loader, const std::string& path);
    // The package "_Internal" over the factory, with one component per
    // registration with information, made in registration order.
    static IntfPtr<TQ4XComponentPackage> CreateBuiltIn(IQ4XApplication* application, IQ4XComponentInfos* infos,
                                                       IQ4XComponentFactory* factory);

    std::string GetFactoryFileName() override { return factoryFileName_; }
    std::string GetPath() override { return path_; }
    IntfPtr<IQ4XComponentFactory> GetComponentFactory() override { return componentFactory_; }
    IntfPtr<IQ4XComponents> GetComponents() override { return components_; }
    bool GetFilesOnDisk() override { return filesOnDisk_; }
    std::string GetName() override { return name_; }
    IntfPtr<IQ4XResourcePackageLoader> GetLoader() override { return loader_; }
    IntfPtr<IQ4XResourcePackageFiles> GetFiles() override { return files_; }
    IntfPtr<IQ4XPackageFileKinds> GetFileKinds() override { return fileKinds_; }
    IQ4XApplication* GetApplication() override { return application_; }

    void SetFactoryFileName(const std::string& name) override { factoryFileName_ = name; }
    void SetComponentFactory(IntfPtr<IQ4XComponentFactory> factory) override { componentFactory_ = std::move(factory); }
    // A kind without a loader is skipped with its files; an exception of a
    // loader ends the loading.
    void LoadResources() override;

    // Drops the files, the kinds, the factory, the components and the loader
    // and forgets the registry.
    void DeepRelease() override;

private:
    TQ4XComponentPackage(IQ4XApplication* application, std::string path);
    ~TQ4XComponentPackage() override;
    void RegisterInfos(IQ4XComponentInfos* infos);

    std::string path_;
    std::string name_;
    IntfPtr<IQ4XComponentFactory> componentFactory_;
    IntfPtr<IQ4XComponents> components_;
    bool filesOnDisk_ = false;
    IntfPtr<IQ4XResourcePackageLoader> loader_;
    IntfPtr<IQ4XResourcePackageFiles> files_;
    IQ4XApplication* application_;  // not counted: the registry owns the package
    std::string factoryFileName_;
    IntfPtr<IQ4XPackageFileKinds> fileKinds_;
};

// Raised when no package loader accepts a path.
class EQ4XUnknownPackage : public Exception {
    using Exception::Exception;
};

inline constexpr const char* kResourcePackageLoadersCategory = "ResourcePackageLoaders";

// The packages of the registry, in loading order. A package is loaded once
// per path and stays for the run.
class TQ4XComponentPackages : public TQ4XListBase, public virtual IQ4XComponentPackages {
public:
    explicit TQ4XComponentPackages(IQ4XApplication* application);

    IntfPtr<IQ4XComponentPackage> GetItem(int index) override;
    // The factory file is the package path with the extension ".so"; one
    // factory library wrapper is kept per file and shared by its packages.
    IntfPtr<IQ4XComponentPackage> LoadAddInPackage(const std::string& path) override;
    // The factory file is the program's own file.
    IntfPtr<IQ4XComponentPackage> LoadSystemPackage(const std::string& path) override;
    // Every entry of the directory, files and directories alike, in name
    // order; shared libraries and packages already loaded are skipped, and so
    // is an entry that no package loader accepts. Another failure is shown
    // through the registry's GUI services and the scan goes on.
    int LoadPackagesFromDirectory(const std::string& directory, bool asSystem) override;
    // The first package whose path equals the path ignoring ASCII case.
    IntfPtr<IQ4XComponentPackage> FindPackage(const std::string& path);
    void Add(IntfPtr<IQ4XComponentPackage> package);
    // Deep-releases the packages, then drops the factory library wrappers.
    void DeepRelease() override;

protected:
    IQ4XApplication* Application;  // not counted: the registry owns the list

private:
    // Finds the package loader, lists the files, groups them by kind and
    // loads the resources. A package whose resources fail stays in the list,
    // loaded up to the failure and without factory.
    IntfPtr<IQ4XComponentPackage> LoadPackage(const std::string& path);
    IntfPtr<IQ4XResourcePackageLoader> LoadPackageThroughLoader(const std::string& path);

    // Factory library file name -> its TQ4XComponentFactoryWrapper.
    IntfPtr<TqsInterfaceStringlist> factoryWrappers_;
};

using TQ4XComponentPackages_DeepReleaseable = WithDeepRelease<TQ4XComponentPackages>;

}  // namespace vessaro
