/*
 * Keeps a tree of categories with named components, creates a component's instance when it is
 * first asked for, and takes everything down in a fixed order. The registry builds the root
 * category and the package list first, since the built-in package registers its components through
 * them. Lookups split a path into category and name, walk down the tree and compare names without
 * regard to case. Activation then goes to a resource materializer or to the factory of the
 * component's package. Components hold counted references to their category and package, so the
 * tree is freed only after a deep release has cut them.
 */
#include "framework/components/component_registry.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/interface_list.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/logger.h"
#include "framework/components/component_packages.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_Components_Imp";

// One counter serves the components of all registries in the process and is never set back.
int nextSequenceNumber = 1;

// Splits at the first (or last) "/"; false when there is none.
bool SplitPath(const std::string& path, bool atLast, std::string& before, std::string& after) {
    // With atLast, "Tools/Import/Csv" gives "Tools/Import" and "Csv"; without it, "Tools" and
    // "Import/Csv". If there is no slash, both outputs keep their old values.
    const size_t slash = atLast ? path.rfind('/') : path.find('/');
    if (slash == std::string::npos) return false;
    before = path.substr(0, slash);
    after = path.substr(slash + 1);
    return true;
}

}  // namespace

// ---- lists

void TQ4XComponents::Add(IntfPtr<IQ4XComponent> component) {
    QS_ASSERT(component, kUnit);
    // Items holds the counted reference and typed_ the plain pointer at the same index, which
    // saves the lookups an interface query. Each change must be made to both, or an index would
    // mean different entries.
    Items.push_back(IntfPtr<IInterface>(component.get()));
    typed_.push_back(component.get());
}

void TQ4XComponents::Clear() {
    // The plain pointers go first, so that none is left in the list when the references that keep
    // the components alive are dropped.
    typed_.clear();
    TQ4XListBase::Clear();
}

IntfPtr<IQ4XComponent> TQ4XComponents::GetItem(int index) {
    EntryAt(index);  // raises for an index out of range
    return IntfPtr<IQ4XComponent>(typed_[static_cast<size_t>(index)]);
}

bool TQ4XComponents::Contains(IQ4XComponent* component) { return IndexOfInterface(&Items, component) >= 0; }

// If several components share a name, the one added first is returned.
IntfPtr<IQ4XComponent> TQ4XComponents::FindByName(const std::string& name) {
    for (IQ4XComponent* component : typed_)
        if (SameText(component->GetName(), name)) return IntfPtr<IQ4XComponent>(component);
    return nullptr;
}

IntfPtr<IQ4XComponent> TQ4XComponents::FindBySequenceNumber(int number) {
    for (IQ4XComponent* component : typed_)
        if (component->GetSequenceNumber() == number) return IntfPtr<IQ4XComponent>(component);
    return nullptr;
}

void TQ4XComponentCategories::Add(IntfPtr<IQ4XComponentCategory> category) {
    Items.push_back(IntfPtr<IInterface>(category.get()));
    // The same pairing as in TQ4XComponents: the counted reference is in Items, and this plain
    // pointer is valid only as long as that entry stays.
    typed_.push_back(category.get());
}

void TQ4XComponentCategories::Clear() {
    typed_.clear();
    TQ4XListBase::Clear();
}

IntfPtr<IQ4XComponentCategory> TQ4XComponentCategories::GetItem(int index) {
    EntryAt(index);  // raises for an index out of range
    return IntfPtr<IQ4XComponentCategory>(typed_[static_cast<size_t>(index)]);
}

// ---- components

TQ4XPureResourceComponentInfo::TQ4XPureResourceComponentInfo(IntfPtr<IQ4XResourcePackageFile> resourceFile,
                                                             IntfPtr<IQ4XResourceComponentMaterializer> materializer)
    : resourceFile_(std::move(resourceFile)), materializer_(std::move(materializer)) {
    // Both parts are needed at activation, when the materializer builds the instance from the
    // file.
    QS_ASSERT(resourceFile_ && materializer_, kUnit);
}

// The sequence number is taken on construction, so it reflects the order of creation: the first
// component gets 1, the next 2.
TQ4XComponent::TQ4XComponent(std::string name, IntfPtr<IQ4XComponentPackage> source,
                             IntfPtr<IQ4XComponentCategory> category)
    : name_(std::move(name)),
      source_(std::move(source)),
      category_(std::move(category)),
      sequenceNumber_(nextSequenceNumber++) {}

void TQ4XComponent::DeepRelease() {
    // The instance goes before the package reference, so that the package it may have come from is
    // still held while it is released. Dropping the category matters too: category and component
    // refer to each other, and counting alone would never free them.
    instance_.reset();
    source_.reset();
    category_.reset();
    resourceInfo_.reset();
    info_.reset();
}

// "Csv" in the category "Tools/Import" gives "Tools/Import/Csv", the form that FindComponentByPath
// takes. After a deep release the category is gone and only "/Csv" is left.
std::string TQ4XComponent::GetFullName() { return (category_ ? category_->GetPath() : std::string()) + "/" + name_; }

// Repeated calls return the same instance until SetActive(false) drops it. If activation fails,
// its exception reaches the caller.
IntfPtr<IInterface> TQ4XComponent::GetActiveInstance() {
    SetActive(true);
    return instance_;
}

bool TQ4XComponent::IsAvailable() {
    if (instance_) return true;
    // A materializer is taken as proof enough, so asking about a resource component doesn't build
    // it.
    if (resourceInfo_ && resourceInfo_->GetMaterializer()) return true;
    try {
        // For other components the only test is to create the instance. It stays active
        // afterwards, and a failure is reported as false.
        SetActive(true);
        return HasInstance();
    } catch (const std::exception&) {
        return false;
    }
}

void TQ4XComponent::SetActive(bool active) {
    // Nothing happens if the component is already in the wanted state, so activating twice doesn't
    // create a second instance.
    if (active == HasInstance()) return;
    if (!active) {
        instance_.reset();
        return;
    }
    // Resource information takes precedence: with it the package's factory isn't asked at all,
    // even if there is one.
    if (resourceInfo_) {
        const IntfPtr<IQ4XResourceComponentMaterializer> materializer = resourceInfo_->GetMaterializer();
        if (!materializer) throw Exception("Resource Component had no materializer: " + GetFullName());
        const IntfPtr<IQ4XResourcePackageFile> resourceFile = resourceInfo_->GetResourceFile();
        if (!resourceFile) throw Exception("Resource Component had no ResourceFile: " + GetFullName());
        instance_ = materializer->Materialize(resourceFile.get());
        return;
    }
    // This is reached by a component that was requested by path alone and that no package has
    // claimed since.
    if (!source_)
        throw Exception("Unable to activate component: " + GetFullName() +
                        " because it has no associated package. Probably some other component assumed this "
                        "component exists.");
    const IntfPtr<IQ4XComponentFactory> factory = source_->GetComponentFactory();
    // A package whose resources failed to load never got its factory.
    if (!factory)
        throw Exception("Unable to activate component: " + GetFullName() + " because its package has no component "
                        "factory (the package did not load completely): " + source_->GetPath());
    // The result is kept in a local first. If the factory throws or returns null, instance_ stays
    // empty, and a later call can try again.
    IntfPtr<IInterface> instance = factory->GetInstance(this);
    if (!instance)
        throw Exception("Unable to activate component: " + GetFullName() + " in package: " + source_->GetName());
    instance_ = std::move(instance);
}

// ---- categories

TQ4XComponentCategory::TQ4XComponentCategory(std::string name, TQ4XComponentCategory* parent)
    : name_(std::move(name)),
      subCategories_(new TQ4XComponentCategories_WithDeepRelease),
      components_(new TQ4XComponents_WithDeepRelease) {
    // The root has the path "/", but the paths below it have no leading slash: a child is "Tools"
    // and its own child "Tools/Import".
    if (!parent)
        path_ = "/";
    else if (parent->path_ == "/")
        path_ = name_;
    else
        path_ = parent->path_ + "/" + name_;
}

void TQ4XComponentCategory::DeepRelease() {
    // The subcategories are released first, each with its own branch, and then this category's
    // components, which drop their counted references back to it.
    subCategories_->DeepRelease();
    components_->DeepRelease();
}

IntfPtr<IQ4XComponentCategories> TQ4XComponentCategory::GetCategories() {
    return IntfPtr<IQ4XComponentCategories>(subCategories_.get());
}

IntfPtr<IQ4XComponents> TQ4XComponentCategory::GetComponents() { return IntfPtr<IQ4XComponents>(components_.get()); }

// The default is the component added first, so the order of registration decides; an empty
// category gives null.
IntfPtr<IQ4XComponent> TQ4XComponentCategory::FindDefaultComponent() {
    return components_->GetCount() > 0 ? components_->GetItem(0) : nullptr;
}

IntfPtr<IQ4XComponent> TQ4XComponentCategory::MustFindDefaultComponent() {
    IntfPtr<IQ4XComponent> component = FindDefaultComponent();
    if (!component)
        throw Exception("Expected to find default component in category: " + path_ +
                        ", but no default component found in this category. Contact support if this is unexpected.");
    return component;
}

// Both walks go down a segment at a time in a loop: how deep a path goes
// comes from resource files.
IntfPtr<IQ4XComponentCategory> TQ4XComponentCategory::FindCategory(const std::string& path) {
    IQ4XComponentCategory* current = this;
    // Keeps the category that current points to alive during the walk; the starting category is
    // kept by the caller.
    IntfPtr<IQ4XComponentCategory> held;
    size_t start = 0;
    // For "Tools/Import" the slash at 5 gives the segment "Tools" and sets start to 6. No further
    // slash follows, so "Import" is looked up after the loop. A path without a slash skips the
    // loop.
    for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1) {
        held = current->FindSubCategory(path.substr(start, slash - start));
        if (!held) return nullptr;
        current = held.get();
    }
    return current->FindSubCategory(path.substr(start));
}

IntfPtr<IQ4XComponentCategory> TQ4XComponentCategory::FindSubCategory(const std::string& name) {
    for (int i = 0; i < subCategories_->GetCount(); ++i) {
        IntfPtr<IQ4XComponentCategory> category = subCategories_->GetItem(i);
        if (SameText(category->GetName(), name)) return category;
    }
    return nullptr;
}

IntfPtr<IQ4XComponentCategory> TQ4XComponentCategory::FindOrAddCategory(const std::string& path) {
    IQ4XComponentCategory* current = this;
    IntfPtr<IQ4XComponentCategory> held;
    size_t start = 0;
    // Missing levels are created on the way down. "Tools/Import" makes or finds "Tools", then
    // returns "Import" from the branch without a slash. For "Tools/" start becomes 6, the length
    // of the path, and "Tools" itself is returned.
    for (;;) {
        const size_t slash = path.find('/', start);
        if (slash == std::string::npos) return current->FindOrAddSubCategory(path.substr(start));
        held = current->FindOrAddSubCategory(path.substr(start, slash - start));
        start = slash + 1;
        // A trailing "/" (or "//") ends the path.
        if (start == path.size() || path.compare(start, std::string::npos, "/") == 0) return held;
        current = held.get();
    }
}

IntfPtr<IQ4XComponentCategory> TQ4XComponentCategory::FindOrAddSubCategory(const std::string& name) {
    IntfPtr<IQ4XComponentCategory> category = FindSubCategory(name);
    if (category) return category;
    // The new category uses its parent only to form its path and keeps no pointer to it. Its name
    // keeps the spelling of the first request, so a later "tools" finds the existing "Tools".
    category = IntfPtr<IQ4XComponentCategory>(new TQ4XComponentCategory(name, this));
    subCategories_->Add(category);
    return category;
}

IntfPtr<IQ4XComponent> TQ4XComponentCategory::FindComponent(const std::string& name) {
    return components_->FindByName(name);
}

IntfPtr<IQ4XComponent> TQ4XComponentCategory::FindComponentBySequenceNumber(int number, bool searchSubCategories) {
    // The category's own components are searched first, then each branch in full depth. The
    // numbers come from one counter, so this order affects the time taken and not the result.
    IntfPtr<IQ4XComponent> component = components_->FindBySequenceNumber(number);
    if (component || !searchSubCategories) return component;
    for (int i = 0; i < subCategories_->GetCount(); ++i) {
        component = subCategories_->GetItem(i)->FindComponentBySequenceNumber(number, true);
        if (component) return component;
    }
    return nullptr;
}

IntfPtr<IQ4XComponent> TQ4XComponentCategory::FindOrAddComponent(const std::string& name,
                                                                 IQ4XComponentPackage* source) {
    IntfPtr<IQ4XComponent> component = FindComponent(name);
    if (!component) return AddComponent(name, source);
    // A source only fills a gap and never replaces an earlier one. In this way a component first
    // asked for by name alone becomes usable once a package claims it.
    if (source && !component->GetSource()) component->SetSource(IntfPtr<IQ4XComponentPackage>(source));
    return component;
}

// Creates a new component even if the name is already there; callers that want the existing one
// use FindOrAddComponent. The component takes a counted reference to this category, and this
// category to the component.
IntfPtr<IQ4XComponent> TQ4XComponentCategory::AddComponent(const std::string& name, IQ4XComponentPackage* source) {
    IntfPtr<IQ4XComponent> component(
        new TQ4XComponent(name, IntfPtr<IQ4XComponentPackage>(source), IntfPtr<IQ4XComponentCategory>(this)));
    components_->Add(component);
    return component;
}

IntfPtr<IQ4XComponent> TQ4XComponentCategory::AddResourceComponent(const std::string& name,
                                                                   IQ4XResourcePackageFile* resourceFile,
                                                                   IQ4XResourceComponentMaterializer* materializer) {
    QS_ASSERT(resourceFile, kUnit);
    // The component belongs to the package its file came from. The temporary pointer lives until
    // the end of the statement, by which time the component has its own reference.
    IntfPtr<IQ4XComponent> component = AddComponent(name, resourceFile->GetPackage().get());
    // From here on SetActive uses the materializer, so the component works even before its package
    // has a factory.
    Supports<IQ4XComponentSetup>(component.get())
        ->SetResourceInfo(IntfPtr<IQ4XPureResourceComponentInfo>(new TQ4XPureResourceComponentInfo(
            IntfPtr<IQ4XResourcePackageFile>(resourceFile), IntfPtr<IQ4XResourceComponentMaterializer>(materializer))));
    return component;
}

void TQ4XComponentCategory::ReleaseInstances() {
    // Only the instances go. The components stay registered and can be activated again later.
    for (int i = 0; i < components_->GetCount(); ++i) components_->GetItem(i)->SetActive(false);
    for (int i = 0; i < subCategories_->GetCount(); ++i) subCategories_->GetItem(i)->ReleaseInstances();
}

// ---- GUI services

void TQ4XGUIServices::ShowMessage(const std::string& text) {
    // Without a user to close a dialog the text goes to the log as a warning, so an unattended run
    // isn't held up.
    if (interactive_)
        UIHost().MessageBox(DialogKind::Information, text, DialogButtons::Ok);
    else
        Logger().LogUserWarning(text);
}

// ---- the registry

TQ4XApplication::TQ4XApplication(IQ4XStandardComponentFactory& factory) : guiServices_(new TQ4XGUIServices) {
    standardComponentFactory_ = IntfPtr<IQ4XStandardComponentFactory>(&factory);
    rootCategory_ = IntfPtr<IQ4XComponentCategory>(new TQ4XComponentCategory("/", nullptr));
    // The list gets a plain pointer to the registry, so no count is taken on an object still under
    // construction.
    packages_ = IntfPtr<IQ4XComponentPackages>(new TQ4XComponentPackages_DeepReleaseable(this));
    const IntfPtr<IQ4XComponentInfos> infos = Supports<IQ4XComponentInfos>(&factory);
    // This must come last: it registers components through FindOrAddCategory, which needs the root
    // category. A factory that doesn't offer its registrations gives null for infos and fails the
    // assertion in RegisterInfos.
    builtInPackage_ = TQ4XComponentPackage::CreateBuiltIn(this, infos.get(), &factory);
}

TQ4XApplication::~TQ4XApplication() {
    // DeepRelease clears the root category, so an empty one means the work is done and mustn't be
    // repeated.
    if (!rootCategory_) return;
    try {
        DeepRelease();
    } catch (const std::exception&) {
        // A failing deep release must not escape a destructor; what is left is freed by counting.
    }
}

void TQ4XApplication::DeepRelease() {
    QS_ASSERT(rootCategory_, kUnit);
    // Instances across the whole tree go first, while the packages and factories that made them
    // still exist. Then follow the tree, the loaded packages with their library wrappers, the
    // built-in package and the standard factory. Another order could leave an instance alive after
    // the code behind it is gone.
    rootCategory_->ReleaseInstances();
    DeepReleaseAndClear(rootCategory_);
    DeepReleaseAndClear(packages_);
    DeepReleaseAndClear(builtInPackage_);
    DeepReleaseAndClear(standardComponentFactory_);
    guiServices_.reset();
}

IQ4XComponentCategory& TQ4XApplication::Root() {
    // The lookups go through here, so using the registry after a deep release fails this assertion
    // instead of following a null pointer.
    QS_ASSERT(rootCategory_, kUnit);
    return *rootCategory_;
}

IntfPtr<IQ4XComponentCategory> TQ4XApplication::FindOrAddCategory(const std::string& path) {
    return Root().FindOrAddCategory(path);
}

IntfPtr<IQ4XComponentCategory> TQ4XApplication::FindCategory(const std::string& path) {
    return Root().FindCategory(path);
}

IntfPtr<IQ4XComponentCategory> TQ4XApplication::MustFindCategory(const std::string& path) {
    IntfPtr<IQ4XComponentCategory> category = FindCategory(path);
    if (!category) throw Exception("Internal error: Unable to find component category named: " + path);
    return category;
}

IntfPtr<IQ4XComponent> TQ4XApplication::FindOrAddComponent(const std::string& categoryPath, const std::string& name,
                                                           IQ4XComponentPackage* source) {
    return FindOrAddCategory(categoryPath)->FindOrAddComponent(name, source);
}

IntfPtr<IQ4XComponent> TQ4XApplication::MustFindComponent(const std::string& categoryPath, const std::string& name) {
    const char* const context = "TQ4XApplication.MustFindComponent";
    const IntfPtr<IQ4XComponentCategory> category = Root().FindCategory(categoryPath);
    // The two failures are reported differently: a missing category is an internal error, while a
    // missing component is put down to the host or an add-in. Both calls must not return, because
    // the pointers are used right after them.
    if (!category)
        RaiseInternalError(
            "Tried to find the component named: " + name + ", but it's category (" + categoryPath + ") doesn't exist.",
            context);
    IntfPtr<IQ4XComponent> component = category->FindComponent(name);
    if (!component)
        RaiseHostOrAddInError("Tried to find the component named: \"" + name + "\", in the category \"" + categoryPath +
                                  "\", but no such component there.",
                              context);
    return component;
}

IntfPtr<IQ4XComponent> TQ4XApplication::MustFindComponentByPath(const std::string& path) {
    // With true, a missing component raises an error that names the path, so the assertion below
    // is only a second check.
    IntfPtr<IQ4XComponent> component = FindComponentByPath(path, true);
    QS_ASSERT(component, kUnit);
    return component;
}

IntfPtr<IQ4XComponent> TQ4XApplication::FindComponent(const std::string& categoryPath, const std::string& name) {
    const IntfPtr<IQ4XComponentCategory> category = Root().FindCategory(categoryPath);
    return category ? category->FindComponent(name) : nullptr;
}

void TQ4XApplication::SetInteractive(bool interactive) {
    interactive_ = interactive;
    // The GUI services are gone after a deep release; the flag itself is still kept.
    if (guiServices_) guiServices_->SetInteractive(interactive);
}

void TQ4XApplication::ReleasePackages() {
    // Instances are dropped before the factories that created them. The packages and components
    // stay listed, but activating one that needs its package's factory now raises an error. The
    // built-in package isn't in this list and keeps its factory.
    Root().ReleaseInstances();
    for (int i = 0; i < packages_->GetCount(); ++i)
        if (auto setup = Supports<IQ4XComponentPackageSetup>(packages_->GetItem(i).get()))
            setup->SetComponentFactory(nullptr);
}

IntfPtr<IQ4XComponent> TQ4XApplication::FindComponentByPath(const std::string& path, bool required) {
    IntfPtr<IQ4XComponent> component;
    std::string categoryPath, name;
    // "Tools/Import/Csv" is looked up as "Csv" in "Tools/Import". A path without a slash names no
    // category, so it counts as not found: null, or an error if required.
    if (SplitPath(path, true, categoryPath, name)) component = FindComponent(categoryPath, name);
    if (!component && required)
        RaiseInternalError("Tried to find component: " + path + "\r\n" + ", but no such component is registered.",
                           "TQ4XApplication.FindComponent");
    return component;
}

IntfPtr<IQ4XComponent> TQ4XApplication::FindOrAddComponentByPath(const std::string& path) {
    std::string categoryPath, name;
    if (!SplitPath(path, true, categoryPath, name))
        throw Exception("No component name (or category) provided: " + path);
    // With no source given, a new component is only a placeholder: activating it raises an error
    // until a package or resource information is set.
    return FindOrAddComponent(categoryPath, name, nullptr);
}

// ---- the global

IntfPtr<IQ4XApplication>& TheComponentRegistry() {
    // The factory is made first so that it outlives the registry at program end.
    struct Holder {
        Holder() { TheComponentFactory(); }
        IntfPtr<IQ4XApplication> registry;
    };
    // Built on the first call and returned by reference, so CreateQ4XApplication can assign the
    // registry through it. Until then the pointer is null.
    static Holder holder;
    return holder.registry;
}

IntfPtr<IQ4XApplication> CreateQ4XApplication(IQ4XStandardComponentFactory& factory) {
    IntfPtr<IQ4XApplication> registry(new TQ4XApplication(factory));
    // The global changes only after construction has succeeded, so a failing constructor leaves
    // the earlier registry in place. The assignment gives up the old one, whose destructor does
    // the deep release once nobody else holds it.
    TheComponentRegistry() = registry;
    return registry;
}

}  // namespace vessaro
