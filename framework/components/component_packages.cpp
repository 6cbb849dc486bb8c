/*
 * Holds a package's path, files, file kinds, components and factory, and keeps the list of loaded
 * packages. The built-in package is filled at once from the factory's registrations, which become
 * components in the registry's categories. A package from disk starts with empty file lists; the
 * list's loading code fills them and then calls LoadResources, which hands the files to the
 * resource loaders kind by kind. Packages and their list point back to the registry without
 * counting it, so the registry must outlive their use of it. DeepRelease cuts the references
 * between these objects.
 */
#include "framework/components/component_packages.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "framework/components/component_caption.h"
#include "framework/components/component_registry.h"
#include "framework/components/resource_package_files.h"
#include "framework/components/resource_package_kinds.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_Components_Imp";
}

// Members are initialized in the order of their declaration, so name_ has to be taken from path_,
// which is already set, and not from the parameter that was moved away. "addins/Tools.Q4X" gives
// the name "Tools.Q4X".
TQ4XComponentPackage::TQ4XComponentPackage(IQ4XApplication* application, std::string path)
    : path_(std::move(path)),
      name_(ExtractFileName(path_)),
      components_(new TQ4XComponents_WithDeepRelease),
      files_(new ResourcePackageFilesWithDeepRelease(this)),
      application_(application),
      fileKinds_(new TQ4XPackageFileKinds(this)) {}

TQ4XComponentPackage::~TQ4XComponentPackage() {
    // Files handed out elsewhere must not keep pointing at this package.
    DeepReleaseAndClear(files_);
}

TQ4XComponentPackage::TQ4XComponentPackage(IQ4XApplication* application, IQ4XResourcePackageLoader* loader,
                                           const std::string& path)
    : TQ4XComponentPackage(application, path) {
    QS_ASSERT(loader, kUnit);
    filesOnDisk_ = loader->FilesOnDisk();
    loader_ = IntfPtr<IQ4XResourcePackageLoader>(loader);
}

IntfPtr<TQ4XComponentPackage> TQ4XComponentPackage::CreateBuiltIn(IQ4XApplication* application,
                                                                  IQ4XComponentInfos* infos,
                                                                  IQ4XComponentFactory* factory) {
    QS_ASSERT(factory, kUnit);
    // The package must be owned by a counted pointer before RegisterInfos passes "this" on,
    // because AddComponent wraps it in further counted pointers.
    IntfPtr<TQ4XComponentPackage> package(new TQ4XComponentPackage(application, "_Internal"));
    package->componentFactory_ = IntfPtr<IQ4XComponentFactory>(factory);
    package->RegisterInfos(infos);
    return package;
}

void TQ4XComponentPackage::RegisterInfos(IQ4XComponentInfos* infos) {
    QS_ASSERT(infos && application_, kUnit);
    const int count = infos->GetCount();
    for (int i = 0; i < count; ++i) {
        const IntfPtr<IQ4XComponentInfo> info = infos->GetItem(i);
        // AddComponent doesn't look for an existing name. Two registrations with the same category
        // and name give two components, and a search by name finds the earlier one.
        const IntfPtr<IQ4XComponent> component =
            application_->FindOrAddCategory(info->GetCategory())->AddComponent(info->GetName(), this);
        component->SetSummary(info->GetDescription());
        component->SetDescription(info->GetLongDescription());
        component->SetInfo(info->GetInfo());
        // The caption is optional: it is set only if the information object also offers the
        // caption interface.
        if (const IntfPtr<IQ4XComponentCaption> caption = Supports<IQ4XComponentCaption>(info->GetInfo().get()))
            component->SetCaption(caption->GetCaption());
    }
}

void TQ4XComponentPackage::LoadResources() {
    QS_ASSERT(fileKinds_, kUnit);
    // All files of one kind are loaded before the next kind begins, so a kind may rely on what the
    // kinds ahead of it have loaded.
    for (const IntfPtr<IQ4XPackageFileKind>& kind : KindsInLoadingOrder(*fileKinds_)) {
        const IntfPtr<IQ4XResourceLoader> loader = kind->GetResourceLoader();
        if (!loader) continue;
        const IntfPtr<IQ4XResourcePackageFiles> files = kind->GetFiles();
        for (int i = 0; i < files->GetCount(); ++i) loader->LoadResource(files->GetItem(i).get());
    }
}

void TQ4XComponentPackage::DeepRelease() {
    DeepReleaseAndClear(files_);
    DeepReleaseAndClear(fileKinds_);
    componentFactory_.reset();
    DeepReleaseAndClear(components_);
    loader_.reset();
    // The registry was never counted, so forgetting it is a plain assignment. From here on
    // RegisterInfos would fail its assertion.
    application_ = nullptr;
}

TQ4XComponentPackages::TQ4XComponentPackages(IQ4XApplication* application)
    : Application(application), factoryWrappers_(new TqsInterfaceStringlist) {
    QS_ASSERT(application, kUnit);
}

IntfPtr<IQ4XComponentPackage> TQ4XComponentPackages::GetItem(int index) {
    return IntfPtr<IQ4XComponentPackage>(ItemAs<IQ4XComponentPackage>(index));
}

// Only the text of the paths is compared. "addins/Tools.Q4X" and "addins/./Tools.Q4X" count as two
// packages even though they name one file.
IntfPtr<IQ4XComponentPackage> TQ4XComponentPackages::FindPackage(const std::string& path) {
    for (int i = 0; i < GetCount(); ++i) {
        IntfPtr<IQ4XComponentPackage> package = GetItem(i);
        if (SameText(package->GetPath(), path)) return package;
    }
    return nullptr;
}

// Doesn't look for a package of the same path; the directory scan asks FindPackage before it
// loads.
void TQ4XComponentPackages::Add(IntfPtr<IQ4XComponentPackage> package) {
    QS_ASSERT(package, kUnit);
    Items.push_back(IntfPtr<IInterface>(package.get()));
}

void TQ4XComponentPackages::DeepRelease() {
    TQ4XListBase::DeepRelease();
    // The wrappers go last because the packages use them as factories until they are released
    // themselves.
    factoryWrappers_->Clear();
}

}  // namespace vessaro
