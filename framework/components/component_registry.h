#pragma once
// The component registry of a run: the category tree, the package list, the
// built-in package made from the standard factory's registrations, the
// interactive flag and the GUI services.
//
// Ownership: a category holds its sub-categories and components; a component
// holds its category and its source package. DeepRelease breaks those cycles;
// the registry deep-releases everything when it goes.

#include <string>
#include <vector>

#include "framework/components/component_interfaces.h"

namespace vessaro {

class TQ4XComponents : public TQ4XListBase, public virtual IQ4XComponents {
public:
    void Add(IntfPtr<IQ4XComponent> component) override;
    void Clear() override;
    IntfPtr<IQ4XComponent> GetItem(int index) override;
    // By identity of the object.
    bool Contains(IQ4XComponent* component) override;
    IntfPtr<IQ4XComponent> FindByName(const std::string& name) override;
    IntfPtr<IQ4XComponent> FindBySequenceNumber(int number) override;

private:
    // The entries as components, in step with Items (which holds their
    // references): the look-ups by name run at every start, and a cast of
    // each entry costs more than the comparison.
    std::vector<IQ4XComponent*> typed_;
};

class TQ4XComponentCategories : public TQ4XListBase, public virtual IQ4XComponentCategories {
public:
    void Add(IntfPtr<IQ4XComponentCategory> category) override;
    void Clear() override;
    IntfPtr<IQ4XComponentCategory> GetItem(int index) override;

private:
    // The entries as categories, in step with Items, as in TQ4XComponents.
    std::vector<IQ4XComponentCategory*> typed_;
};

using TQ4XComponents_WithDeepRelease = WithDeepRelease<TQ4XComponents>;
using TQ4XComponentCategories_WithDeepRelease = WithDeepRelease<TQ4XComponentCategories>;

class TQ4XPureResourceComponentInfo final : public TInterfacedObject, public virtual IQ4XPureResourceComponentInfo {
public:
    TQ4XPureResourceComponentInfo(IntfPtr<IQ4XResourcePackageFile> resourceFile,
                                  IntfPtr<IQ4XResourceComponentMaterializer> materializer);
    IntfPtr<IQ4XResourcePackageFile> GetResourceFile() override { return resourceFile_; }
    IntfPtr<IQ4XResourceComponentMaterializer> GetMaterializer() override { return materializer_; }

private:
    IntfPtr<IQ4XResourcePackageFile> resourceFile_;
    IntfPtr<IQ4XResourceComponentMaterializer> materializer_;
};

class TQ4XComponent final : public TInterfacedObject, public virtual IQ4XComponent, public virtual IQ4XComponentSetup {
public:
    // Takes the next number of the program-wide sequence, which starts at 1.
    TQ4XComponent(std::string name, IntfPtr<IQ4XComponentPackage> source, IntfPtr<IQ4XComponentCategory> category);

    void DeepRelease() override;
    IntfPtr<IQ4XComponentCategory> GetCategory() override { return category_; }
    std::string GetName() override { return name_; }
    std::string GetFullName() override;
    IntfPtr<IQ4XComponentPackage> GetSource() override { return source_; }
    bool HasInstance() override { return static_cast<bool>(instance_); }
    IntfPtr<IInterface> GetInstance() override { return instance_; }
    IntfPtr<IInterface> GetActiveInstance() override;
    IntfPtr<IInterface> GetInfo() override { return info_; }
    bool IsAvailable() override;
    std::string GetCaption() override { return caption_.empty() ? name_ : caption_; }
    int GetSequenceNumber() override { return sequenceNumber_; }
    std::string GetImage() override { return image_; }
    void SetImage(const std::string& image) override { image_ = image; }
    void SetInfo(IntfPtr<IInterface> info) override { info_ = std::move(info); }
    std::string GetSummary() override { return summary_; }
    void SetSummary(const std::string& summary) override { summary_ = summary; }
    std::string GetDescription() override { return description_; }
    void SetDescription(const std::string& description) override { description_ = description; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    void SetSource(IntfPtr<IQ4XComponentPackage> source) override { source_ = std::move(source); }
    IntfPtr<IQ4XPureResourceComponentInfo> GetResourceInfo() override { return resourceInfo_; }
    // Acts only when the state changes. A component from a resource file is
    // materialised from it; any other asks its source package's factory.
    void SetActive(bool active) override;

    void SetResourceInfo(IntfPtr<IQ4XPureResourceComponentInfo> info) override { resourceInfo_ = std::move(info); }

private:
    std::string name_;
    std::string summary_;
    std::string description_;
    IntfPtr<IInterface> instance_;
    IntfPtr<IQ4XComponentPackage> source_;
    IntfPtr<IQ4XComponentCategory> category_;
    IntfPtr<IQ4XPureResourceComponentInfo> resourceInfo_;
    IntfPtr<IInterface> info_;
    std::string caption_;
    int sequenceNumber_;
    std::string image_;
};

class TQ4XComponentCategory final : public TInterfacedObject,
                                    public virtual IQ4XDeepReleaseable,
                                    public virtual IQ4XComponentCategory {
public:
    // The root is the category "/" without parent; its children's paths are
    // their names, deeper paths the parent's path + "/" + the name.
    TQ4XComponentCategory(std::string name, TQ4XComponentCategory* parent);

    void DeepRelease() override;
    std::string GetPath() override { return path_; }
    IntfPtr<IQ4XComponentCategories> GetCategories() override;
    IntfPtr<IQ4XComponents> GetComponents() override;
    std::string GetName() override { return name_; }
    IntfPtr<IQ4XComponent> FindDefaultComponent() override;
    IntfPtr<IQ4XComponent> MustFindDefaultComponent() override;
    std::string GetSummary() override { return summary_; }
    void SetSummary(const std::string& summary) override { summary_ = summary; }
    std::string GetDescription() override { return description_; }
    void SetDescription(const std::string& description) override { description_ = description; }
    std::string GetCaption() override { return caption_.empty() ? name_ : caption_; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    IntfPtr<IQ4XComponentCategory> FindCategory(const std::string& path) override;
    IntfPtr<IQ4XComponentCategory> FindSubCategory(const std::string& name) override;
    IntfPtr<IQ4XComponentCategory> FindOrAddCategory(const std::string& path) override;
    IntfPtr<IQ4XComponentCategory> FindOrAddSubCategory(const std::string& name) override;
    IntfPtr<IQ4XComponent> FindComponent(const std::string& name) override;
    IntfPtr<IQ4XComponent> FindComponentBySequenceNumber(int number, bool searchSubCategories) override;
    IntfPtr<IQ4XComponent> FindOrAddComponent(const std::string& name, IQ4XComponentPackage* source) override;
    IntfPtr<IQ4XComponent> AddComponent(const std::string& name, IQ4XComponentPackage* source) override;
    IntfPtr<IQ4XComponent> AddResourceComponent(const std::string& name, IQ4XResourcePackageFile* resourceFile,
                                                IQ4XResourceComponentMaterializer* materializer) override;
    void ReleaseInstances() override;

private:
    std::string path_;
    std::string name_;
    std::string summary_;
    std::string description_;
    std::string caption_;
    IntfPtr<TQ4XComponentCategories_WithDeepRelease> subCategories_;
    IntfPtr<TQ4XComponents_WithDeepRelease> components_;
};

// Message boxes of the registry; outside an interactive run they only go to the log.
class TQ4XGUIServices final : public TInterfacedObject, public virtual IQ4XGuiServices {
public:
    void ShowMessage(const std::string& text) override;
    void SetInteractive(bool interactive) { interactive_ = interactive; }

private:
    bool interactive_ = true;
};

class TQ4XApplication final : public TInterfacedObject, public virtual IQ4XApplication {
public:
    // Makes the built-in package, and with it one component per registration
    // with information in the factory.
    explicit TQ4XApplication(IQ4XStandardComponentFactory& factory = TheComponentFactory());
    ~TQ4XApplication() override;

    void DeepRelease() override;
    IntfPtr<IQ4XComponentCategory> GetRootCategory() override { return rootCategory_; }
    IntfPtr<IQ4XComponentPackages> GetPackages() override { return packages_; }
    IntfPtr<IQ4XStandardComponentFactory> GetStandardComponentFactory() override { return standardComponentFactory_; }
    IntfPtr<IQ4XComponentCategory> FindOrAddCategory(const std::string& path) override;
    IntfPtr<IQ4XComponentCategory> FindCategory(const std::string& path) override;
    IntfPtr<IQ4XComponentCategory> MustFindCategory(const std::string& path) override;
    IntfPtr<IQ4XComponent> FindOrAddComponent(const std::string& categoryPath, const std::string& name,
                                              IQ4XComponentPackage* source) override;
    IntfPtr<IQ4XComponent> MustFindComponent(const std::string& categoryPath, const std::string& name) override;
    IntfPtr<IQ4XComponent> MustFindComponentByPath(const std::string& path) override;
    IntfPtr<IQ4XComponent> FindComponent(const std::string& categoryPath, const std::string& name) override;
    bool GetInteractive() override { return interactive_; }
    void SetInteractive(bool interactive) override;
    IntfPtr<IQ4XGuiServices> GetGUIServices() override { return guiServices_; }
    void ReleasePackages() override;
    IntfPtr<IQ4XComponent> FindComponentByPath(const std::string& path, bool required) override;
    IntfPtr<IQ4XComponent> FindOrAddComponentByPath(const std::string& path) override;

    IntfPtr<IQ4XComponentPackage> GetBuiltInPackage() { return builtInPackage_; }

private:
    IQ4XComponentCategory& Root();

    IntfPtr<IQ4XComponentCategory> rootCategory_;
    IntfPtr<IQ4XComponentPackages> packages_;
    IntfPtr<IQ4XComponentPackage> builtInPackage_;
    IntfPtr<IQ4XStandardComponentFactory> standardComponentFactory_;
    bool interactive_ = true;
    IntfPtr<TQ4XGUIServices> guiServices_;
};

// The registry of the run: empty until CreateQ4XApplication, released at program end.
IntfPtr<IQ4XApplication>& TheComponentRegistry();
// Creates the registry over the factory and stores it in TheComponentRegistry.
IntfPtr<IQ4XApplication> CreateQ4XApplication(IQ4XStandardComponentFactory& factory = TheComponentFactory());

}  // namespace vessaro
