#pragma once
// Component packages: where a component's instance comes from. The built-in
// package turns the standard factory's registrations with information into
// components; the package list of the registry holds the packages loaded
// from disk.

#include <string>

#include "framework/component_interfaces.h"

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
    IQ4XApplication* GetApplication() override { return application_; }

    void SetFactoryFileName(const std::string& name) override { factoryFileName_ = name; }
    void SetComponentFactory(IntfPtr<IQ4XComponentFactory> factory) override { componentFactory_ = std::move(factory); }

    // Drops the factory, the components and the loader and forgets the registry.
    void DeepRelease() override;

private:
    TQ4XComponentPackage(IQ4XApplication* application, std::string path);
    void RegisterInfos(IQ4XComponentInfos* infos);

    std::string path_;
    std::string name_;
    IntfPtr<IQ4XComponentFactory> componentFactory_;
    IntfPtr<IQ4XComponents> components_;
    bool filesOnDisk_ = false;
    IntfPtr<IQ4XResourcePackageLoader> loader_;
    IQ4XApplication* application_;  // not counted: the registry owns the package
    std::string factoryFileName_;
};

// The packages of the registry, in loading order.
class TQ4XComponentPackages : public TQ4XListBase, public virtual IQ4XComponentPackages {
public:
    explicit TQ4XComponentPackages(IQ4XApplication* application);

    IntfPtr<IQ4XComponentPackage> GetItem(int index) override;
    // The first package whose path equals the path ignoring ASCII case.
    IntfPtr<IQ4XComponentPackage> FindPackage(const std::string& path);
    void Add(IntfPtr<IQ4XComponentPackage> package);

protected:
    IQ4XApplication* Application;  // not counted: the registry owns the list
};

using TQ4XComponentPackages_DeepReleaseable = TQ4XWithDeepRelease<TQ4XComponentPackages>;

}  // namespace vessaro
