/*
 * Sorts a package's files into kinds and ties each kind to a loader component. AddFile looks up
 * the kind by the file's extension and, on the first such file, creates it with the component
 * found in the application's registry. KindsInLoadingOrder then ranks the finished kinds by their
 * loaders' priority. Package pointers are not counted, so DeepRelease must cut them before the
 * package goes away.
 */
#include "framework/components/resource_package_kinds.h"

#include <algorithm>

#include "foundation/base/errors.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_ResourcePackages";
}

TQ4XPackageFileKind::TQ4XPackageFileKind(IQ4XComponentPackage* package, IntfPtr<IQ4XComponent> loaderComponent,
                                         std::string name)
    : package_(package),
      loaderComponent_(std::move(loaderComponent)),
      files_(new ResourcePackageFilesWithDeepRelease(package)),
      name_(std::move(name)) {
    QS_ASSERT(package, kUnit);
}

IntfPtr<IQ4XResourceLoader> TQ4XPackageFileKind::GetResourceLoader() {
    // Having no component is a normal state here, so the answer is empty and nothing is raised.
    if (!loaderComponent_) return nullptr;
    return Supports<IQ4XResourceLoader>(loaderComponent_->GetActiveInstance().get());
}

IntfPtr<IQ4XResourceLoaderInfo> TQ4XPackageFileKind::GetResourceLoaderInfo() {
    if (!loaderComponent_) return nullptr;
    return Supports<IQ4XResourceLoaderInfo>(loaderComponent_->GetInfo().get());
}

void TQ4XPackageFileKind::DeepRelease() {
    // The files belong to the package's own list, which detaches them.
    files_->Clear();
    loaderComponent_.reset();
    package_ = nullptr;
}

IntfPtr<IQ4XPackageFileKind> TQ4XPackageFileKinds::GetItem(int index) {
    return Supports<IQ4XPackageFileKind>(kinds_->GetInterface(index).get());
}

void TQ4XPackageFileKinds::AddFile(IQ4XResourcePackageFile* file) {
    QS_ASSERT(file, kUnit);
    const std::string name = file->GetKind();
    IntfPtr<IQ4XPackageFileKind> kind = Supports<IQ4XPackageFileKind>(kinds_->InterfaceOf(name).get());
    // The registry is asked once for each new kind; later files of that kind reuse the component,
    // or the lack of one, found here. Creating a kind needs package_, so this must happen before
    // DeepRelease.
    if (!kind) {
        IQ4XApplication* registry = package_->GetApplication();
        QS_ASSERT(registry, kUnit);
        IntfPtr<IQ4XComponent> loader = registry->FindOrAddCategory(kResourceLoadersCategory)->FindComponent(name);
        kind = IntfPtr<IQ4XPackageFileKind>(new TQ4XPackageFileKind(package_, std::move(loader), name));
        kinds_->AddWithInterface(name, kind);
    }
    // Adds the same file object that was passed in, so the kind's list refers to it without
    // copying.
    kind->GetFiles()->Add(IntfPtr<IQ4XResourcePackageFile>(file));
}

void TQ4XPackageFileKinds::DeepRelease() {
    // The kinds are released before the list is cleared, because a kind still held elsewhere would
    // otherwise outlive this call with its package pointer set.
    for (int i = 0; i < kinds_->Count(); ++i)
        if (auto releaseable = Supports<IQ4XDeepReleaseable>(kinds_->GetInterface(i).get())) releaseable->DeepRelease();
    kinds_->Clear();
    package_ = nullptr;
}

std::vector<IntfPtr<IQ4XPackageFileKind>> KindsInLoadingOrder(IQ4XPackageFileKinds& kinds) {
    struct Entry {
        IntfPtr<IQ4XPackageFileKind> kind;
        std::int32_t priority;
    };
    std::vector<Entry> entries;
    for (int i = 0; i < kinds.GetCount(); ++i) {
        IntfPtr<IQ4XPackageFileKind> kind = kinds.GetItem(i);
        const IntfPtr<IQ4XResourceLoaderInfo> info = kind->GetResourceLoaderInfo();
        // Kinds without loader info get the fallback -1000, so a loader with a priority below that
        // would sort after them.
        entries.push_back({std::move(kind), info ? info->GetPriority() : kNoLoaderPriority});
    }
    // Must be stable to keep equal priorities in list order: A 10, B without info, C 50, D 10
    // gives C, A, D, B.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.priority > b.priority; });
    std::vector<IntfPtr<IQ4XPackageFileKind>> ordered;
    for (Entry& entry : entries) ordered.push_back(std::move(entry.kind));
    return ordered;
}

}  // namespace vessaro
