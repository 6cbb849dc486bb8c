#pragma once
// The component registry as the subsystems see it: a tree of categories
// addressed by "/"-separated paths relative to the root, each holding named
// components that make their instance on first use, and the packages the
// components come from. Find operations answer nil; MustFind operations raise
// with a text naming what was missing.

#include <cstdint>
#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/components/component_factory.h"
#include "framework/components/deep_release.h"
#include "framework/components/list_base.h"

namespace vessaro {

class IQ4XApplication;
class IQ4XComponentCategory;
class IQ4XComponentPackage;
class IQ4XComponents;

class IQ4XResourcePackageFile;
class IQ4XResourcePackageFiles;
class IQ4XPackageFileKinds;
class ByteStream;

// Reads the files of one kind of package (a zip file, a directory).
class IQ4XResourcePackageLoader : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{72EE4812-BB0B-11D4-98FB-0080ADC83DCD}");
    // Adds one file to files for every file the package holds.
    virtual void ListFiles(IQ4XComponentPackage* package, IQ4XResourcePackageFiles* files) = 0;
    virtual void ReadFileToStream(IQ4XResourcePackageFile* file, ByteStream& stream) = 0;
    virtual std::string ReadFileAsString(IQ4XResourcePackageFile* file) = 0;
    // Whether the package's files are plain files on disk.
    virtual bool FilesOnDisk() = 0;
    virtual bool CanHandle(const std::string& path) = 0;
};

// One file of a resource package. Its kind is the extension of its name
// without the dot.
class IQ4XResourcePackageFile : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{72EE4816-BB0B-11D4-98FB-0080ADC83DCD}");
    virtual IntfPtr<IQ4XComponentPackage> GetPackage() = 0;
    virtual IQ4XApplication* GetApplication() = 0;
    virtual void ReadToStream(ByteStream& stream) = 0;
    virtual std::string ReadAsString() = 0;
    // The name with its extension.
    virtual std::string GetName() = 0;
    // The directory inside the package; empty at the top.
    virtual std::string GetDirectory() = 0;
    virtual std::string GetKind() = 0;
    // On disk the path of the file; inside an archive the entry's directory and name.
    virtual std::string GetFullPath() = 0;
    virtual std::string GetBaseName() = 0;
    virtual bool IsOnDisk() = 0;
};

class IQ4XResourcePackageFiles : public virtual IQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{72EE4815-BB0B-11D4-98FB-0080ADC83DCD}");
    virtual void Add(IntfPtr<IQ4XResourcePackageFile> file) = 0;
    // A new file of the list's package, appended.
    virtual IntfPtr<IQ4XResourcePackageFile> AddNew(const std::string& directory, const std::string& name) = 0;
    virtual IntfPtr<IQ4XResourcePackageFile> GetItem(int index) = 0;
    // Compares ignoring ASCII case; nil when there is no such file.
    virtual IntfPtr<IQ4XResourcePackageFile> FindFile(const std::string& directory, const std::string& name) = 0;
};

// Reads every file of one kind; registered under "ResourceLoaders" with the
// kind as its name.
class IQ4XResourceLoader : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{469AA044-BBD3-11D4-98FD-0080ADC83DCD}");
    virtual void LoadResource(IQ4XResourcePackageFile* file) = 0;
};

// The information of a resource loader's registration: kinds of higher
// priority load first.
class IQ4XResourceLoaderInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{3A14F181-BCDF-11D4-9900-0080ADC83DCD}");
    virtual std::int32_t GetPriority() = 0;
};

// The files of one kind in a package, with the loader registered for the kind.
class IQ4XPackageFileKind : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{469AA048-BBD3-11D4-98FD-0080ADC83DCD}");
    virtual IntfPtr<IQ4XComponentPackage> GetPackage() = 0;
    // Nil when no loader is registered for the kind.
    virtual IntfPtr<IQ4XResourceLoader> GetResourceLoader() = 0;
    virtual IntfPtr<IQ4XResourceLoaderInfo> GetResourceLoaderInfo() = 0;
    virtual std::string GetName() = 0;
    virtual IntfPtr<IQ4XResourcePackageFiles> GetFiles() = 0;
};

// A package's kinds, in the order of their names.
class IQ4XPackageFileKinds : public virtual IQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{469AA047-BBD3-11D4-98FD-0080ADC83DCD}");
    virtual IntfPtr<IQ4XPackageFileKind> GetItem(int index) = 0;
    // Files the file under its kind, making the kind when it is new.
    virtual void AddFile(IQ4XResourcePackageFile* file) = 0;
    virtual void Clear() = 0;
};

// Makes the instance of a component that a resource file defines.
class IQ4XResourceComponentMaterializer : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{469AA046-BBD3-11D4-98FD-0080ADC83DCD}");
    virtual IntfPtr<IInterface> Materialize(IQ4XResourcePackageFile* resourceFile) = 0;
};

class IQ4XComponentPackage : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{57B63D11-ACDF-11D4-98D8-0080ADC83DCD}");
    virtual std::string GetFactoryFileName() = 0;
    virtual std::string GetPath() = 0;
    virtual IntfPtr<IQ4XComponentFactory> GetComponentFactory() = 0;
    virtual IntfPtr<IQ4XComponents> GetComponents() = 0;
    virtual bool GetFilesOnDisk() = 0;
    virtual std::string GetName() = 0;
    virtual IntfPtr<IQ4XResourcePackageLoader> GetLoader() = 0;
    virtual IntfPtr<IQ4XResourcePackageFiles> GetFiles() = 0;
    virtual IntfPtr<IQ4XPackageFileKinds> GetFileKinds() = 0;
    virtual IQ4XApplication* GetApplication() = 0;
};

class IQ4XComponentPackageSetup : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{469AA042-BBD3-11D4-98FD-0080ADC83DCD}");
    virtual void SetFactoryFileName(const std::string& name) = 0;
    virtual void SetComponentFactory(IntfPtr<IQ4XComponentFactory> factory) = 0;
    // Hands the package's files to the loaders of their kinds, kinds of
    // higher priority first.
    virtual void LoadResources() = 0;
};

class IQ4XComponentPackages : public virtual IQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{D5C1D943-BA82-11D4-98FA-0080ADC83DCD}");
    virtual IntfPtr<IQ4XComponentPackage> GetItem(int index) = 0;
    // Bound to the component-factory library beside the package.
    virtual IntfPtr<IQ4XComponentPackage> LoadAddInPackage(const std::string& path) = 0;
    // Bound to the registry's standard factory.
    virtual IntfPtr<IQ4XComponentPackage> LoadSystemPackage(const std::string& path) = 0;
    // Loads every entry not loaded yet; a package that fails is reported and
    // the others still load. Answers how many loaded.
    virtual int LoadPackagesFromDirectory(const std::string& directory, bool asSystem) = 0;
};

// Where a component defined by a resource file comes from.
class IQ4XPureResourceComponentInfo : public virtual IInterface {
public:
    virtual IntfPtr<IQ4XResourcePackageFile> GetResourceFile() = 0;
    virtual IntfPtr<IQ4XResourceComponentMaterializer> GetMaterializer() = 0;
};

class IQ4XComponent : public virtual IQ4XDeepReleaseable {
public:
    static constexpr TGUID IID = TGUID::Parse("{57B63D12-ACDF-11D4-98D8-0080ADC83DCD}");
    virtual IntfPtr<IQ4XComponentCategory> GetCategory() = 0;
    virtual std::string GetName() = 0;
    // The category's path, "/" and the name.
    virtual std::string GetFullName() = 0;
    virtual IntfPtr<IQ4XComponentPackage> GetSource() = 0;
    virtual bool HasInstance() = 0;
    // Empty while the component is not active.
    virtual IntfPtr<IInterface> GetInstance() = 0;
    virtual IntfPtr<IInterface> GetActiveInstance() = 0;
    virtual IntfPtr<IInterface> GetInfo() = 0;
    // Whether the component has or can make its instance; never raises.
    virtual bool IsAvailable() = 0;
    // The caption, or the name when there is none.
    virtual std::string GetCaption() = 0;
    virtual int GetSequenceNumber() = 0;
    virtual std::string GetImage() = 0;
    virtual void SetImage(const std::string& image) = 0;
    virtual void SetInfo(IntfPtr<IInterface> info) = 0;
    virtual std::string GetSummary() = 0;
    virtual void SetSummary(const std::string& summary) = 0;
    virtual std::string GetDescription() = 0;
    virtual void SetDescription(const std::string& description) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetSource(IntfPtr<IQ4XComponentPackage> source) = 0;
    virtual IntfPtr<IQ4XPureResourceComponentInfo> GetResourceInfo() = 0;
    virtual void SetActive(bool active) = 0;
};

class IQ4XComponentSetup : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{469AA04A-BBD3-11D4-98FD-0080ADC83DCD}");
    virtual void SetResourceInfo(IntfPtr<IQ4XPureResourceComponentInfo> info) = 0;
};

class IQ4XComponents : public virtual IQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{57B63D17-ACDF-11D4-98D8-0080ADC83DCD}");
    virtual void Add(IntfPtr<IQ4XComponent> component) = 0;
    virtual IntfPtr<IQ4XComponent> GetItem(int index) = 0;
    virtual bool Contains(IQ4XComponent* component) = 0;
    virtual IntfPtr<IQ4XComponent> FindByName(const std::string& name) = 0;
    virtual IntfPtr<IQ4XComponent> FindBySequenceNumber(int number) = 0;
};

class IQ4XComponentCategories : public virtual IQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{57B63D13-ACDF-11D4-98D8-0080ADC83DCD}");
    virtual void Add(IntfPtr<IQ4XComponentCategory> category) = 0;
    virtual IntfPtr<IQ4XComponentCategory> GetItem(int index) = 0;
};

// Paths given to a category are relative to it. Names compare ignoring ASCII case.
class IQ4XComponentCategory : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{57B63D14-ACDF-11D4-98D8-0080ADC83DCD}");
    virtual std::string GetPath() = 0;
    virtual IntfPtr<IQ4XComponentCategories> GetCategories() = 0;
    virtual IntfPtr<IQ4XComponents> GetComponents() = 0;
    virtual std::string GetName() = 0;
    // The first component of the category.
    virtual IntfPtr<IQ4XComponent> FindDefaultComponent() = 0;
    virtual IntfPtr<IQ4XComponent> MustFindDefaultComponent() = 0;
    virtual std::string GetSummary() = 0;
    virtual void SetSummary(const std::string& summary) = 0;
    virtual std::string GetDescription() = 0;
    virtual void SetDescription(const std::string& description) = 0;
    // The caption, or the name when there is none.
    virtual std::string GetCaption() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual IntfPtr<IQ4XComponentCategory> FindCategory(const std::string& path) = 0;
    virtual IntfPtr<IQ4XComponentCategory> FindSubCategory(const std::string& name) = 0;
    // Creates the missing levels; a trailing "/" or "//" is ignored.
    virtual IntfPtr<IQ4XComponentCategory> FindOrAddCategory(const std::string& path) = 0;
    virtual IntfPtr<IQ4XComponentCategory> FindOrAddSubCategory(const std::string& name) = 0;
    virtual IntfPtr<IQ4XComponent> FindComponent(const std::string& name) = 0;
    virtual IntfPtr<IQ4XComponent> FindComponentBySequenceNumber(int number, bool searchSubCategories) = 0;
    // An existing component keeps its source; one without gets the given one.
    virtual IntfPtr<IQ4XComponent> FindOrAddComponent(const std::string& name, IQ4XComponentPackage* source) = 0;
    // Appends without looking for an existing component of that name.
    virtual IntfPtr<IQ4XComponent> AddComponent(const std::string& name, IQ4XComponentPackage* source) = 0;
    virtual IntfPtr<IQ4XComponent> AddResourceComponent(const std::string& name, IQ4XResourcePackageFile* resourceFile,
                                                        IQ4XResourceComponentMaterializer* materializer) = 0;
    // Deactivates every component of this category and of its sub-categories.
    virtual void ReleaseInstances() = 0;
};

class IQ4XGuiServices : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{2D0B2C55-D2D6-4FA9-B5DE-76E0BFD7F996}");
    virtual void ShowMessage(const std::string& text) = 0;
};

// Implemented by editor windows.
class IQ4XContextHelpProvider : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{23BEA285-C7DF-451F-9CD1-A5DBB6003ABB}");
    virtual bool ShowContextHelp() = 0;
};

class IQ4XApplication : public virtual IQ4XDeepReleaseable {
public:
    static constexpr TGUID IID = TGUID::Parse("{57B63D16-ACDF-11D4-98D8-0080ADC83DCD}");
    virtual IntfPtr<IQ4XComponentCategory> GetRootCategory() = 0;
    virtual IntfPtr<IQ4XComponentPackages> GetPackages() = 0;
    virtual IntfPtr<IQ4XStandardComponentFactory> GetStandardComponentFactory() = 0;
    virtual IntfPtr<IQ4XComponentCategory> FindOrAddCategory(const std::string& path) = 0;
    virtual IntfPtr<IQ4XComponentCategory> FindCategory(const std::string& path) = 0;
    virtual IntfPtr<IQ4XComponentCategory> MustFindCategory(const std::string& path) = 0;
    virtual IntfPtr<IQ4XComponent> FindOrAddComponent(const std::string& categoryPath, const std::string& name,
                                                      IQ4XComponentPackage* source) = 0;
    virtual IntfPtr<IQ4XComponent> MustFindComponent(const std::string& categoryPath, const std::string& name) = 0;
    virtual IntfPtr<IQ4XComponent> MustFindComponentByPath(const std::string& path) = 0;
    virtual IntfPtr<IQ4XComponent> FindComponent(const std::string& categoryPath, const std::string& name) = 0;
    // False in batch mode: no windows and no message boxes.
    virtual bool GetInteractive() = 0;
    virtual void SetInteractive(bool interactive) = 0;
    virtual IntfPtr<IQ4XGuiServices> GetGUIServices() = 0;
    // Releases every instance and unbinds the packages' factories.
    virtual void ReleasePackages() = 0;
    // The path is split at its last "/" into category path and name.
    virtual IntfPtr<IQ4XComponent> FindComponentByPath(const std::string& path, bool required) = 0;
    virtual IntfPtr<IQ4XComponent> FindOrAddComponentByPath(const std::string& path) = 0;
};

}  // namespace vessaro
