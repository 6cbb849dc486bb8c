/*
 * Wraps registered add-ins, keeps the wrappers in lists and files installed ones under their
 * category. Installing runs through the wrapper: it merges the add-in's image lists, calls the
 * add-in's Install hook if it has one and then hands the wrapper to its category. Uninstalling
 * takes the wrapper out of the category first, then undoes the recorded installed items, then
 * calls the Uninstall hook. Both directions need the global application object to be set
 * beforehand. A category GUID that nobody registered is reported to the user instead of stopping
 * the operation.
 */
#include "framework/application/addins.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "framework/application/application_object.h"
#include "framework/components/trace_section.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_Q4XApplication_Imp";
}

TqsQ4XAddIn::TqsQ4XAddIn(IntfPtr<IInterface> addIn, const TGUID& categoryGuid)
    : addIn_(std::move(addIn)), categoryGuid_(categoryGuid), installedItems_(new TqsInstalledItems) {
    // Component() reads addIn_, which is initialized by this point. It also asserts that the
    // object is an IqsComponent, so an add-in without that interface is rejected here and not at
    // its first use.
    name_ = Component()->GetName();
}

// Returns a borrowed pointer, valid while addIn_ holds the object. The constructor and GetGUID use
// this strict lookup; the text getters below do their own cast and answer with an empty string
// when it fails.
IqsComponent* TqsQ4XAddIn::Component() {
    QS_ASSERT(addIn_, kUnit);
    auto* component = dynamic_cast<IqsComponent*>(addIn_.get());
    QS_ASSERT(component, kUnit);
    return component;
}

TGUID TqsQ4XAddIn::GetGUID() { return Component()->GetGUID(); }

std::string TqsQ4XAddIn::GetDescription() {
    auto* component = dynamic_cast<IqsComponent*>(addIn_.get());
    return component ? component->GetDescription() : std::string();
}

std::string TqsQ4XAddIn::GetCaption() {
    auto* component = dynamic_cast<IqsComponent*>(addIn_.get());
    return component ? component->GetCaption() : std::string();
}

std::string TqsQ4XAddIn::GetVendor() {
    auto* component = dynamic_cast<IqsComponent*>(addIn_.get());
    return component ? component->GetVendor() : std::string();
}

// Does nothing when the state already matches, so a repeated call neither runs the hooks again nor
// lists the wrapper twice in its category.
void TqsQ4XAddIn::SetInstalled(bool installed) {
    if (installed == installed_) return;
    TqsQ4XApplication* app = TheApplicationObject();
    QS_ASSERT(app, kUnit);
    if (installed) {
        // Merged before the hook, so the add-in's images are in place when its Install runs.
        app->MergeImageListsOf(this);
        QS_ASSERT(addIn_ && app->GetCommandManager(), kUnit);
        if (auto* installable = dynamic_cast<IqsInstallableAddIn*>(addIn_.get()))
            installable->Install(TheApplication().get());
        // Add-ins without the install interface get here too and are filed and marked like the
        // others. When an earlier step throws, installed_ stays false and a later call starts
        // over.
        app->GetAddInCategories()->After_AddInInstalled(this);
        installed_ = true;
        return;
    }
    TraceSection section("Uninstalling: " + name_);
    QS_ASSERT(addIn_, kUnit);
    // An add-in without install hooks stays installed and listed.
    auto* installable = dynamic_cast<IqsInstallableAddIn*>(addIn_.get());
    if (!installable) return;
    // Clears the flag on leaving the function, even when a step below throws. Until then
    // IsInstalled() still answers true, also inside the Uninstall hook.
    struct MarkUninstalled {
        bool& installed;
        ~MarkUninstalled() { installed = false; }
    } mark{installed_};
    app->GetAddInCategories()->Before_AddInUnInstalled(this);
    installedItems_->UninstallAll();
    installable->Uninstall(TheApplication().get());
}

void TqsQ4XAddIns::Add(IntfPtr<IqsAddIn> addIn) {
    QS_ASSERT(addIn, kUnit);
    Items.push_back(IntfPtr<IInterface>(addIn.get()));
}

// With duplicate GUIDs the first one in the list wins; nil means no match.
IntfPtr<IqsAddIn> TqsQ4XAddIns::FindByGUID(const TGUID& guid) {
    for (int i = 0; i < GetCount(); ++i) {
        IntfPtr<IqsAddIn> addIn = GetItem(i);
        if (addIn && addIn->GetGUID() == guid) return addIn;
    }
    return nullptr;
}

IntfPtr<IqsAddIn> TqsQ4XAddIns::FindByName(const std::string& name) {
    for (int i = 0; i < GetCount(); ++i) {
        IntfPtr<IqsAddIn> addIn = GetItem(i);
        if (addIn && SameText(addIn->GetName(), name)) return addIn;
    }
    return nullptr;
}

void TqsQ4XAddIns::InstallAll() {
    for (int i = 0; i < GetCount(); ++i) GetItem(i)->SetInstalled(true);
}

void TqsQ4XAddIns::UninstallAll() {
    TraceSection section("UninstallAll");
    for (int i = 0; i < GetCount(); ++i) GetItem(i)->SetInstalled(false);
}

void TqsInstalledItems::Add(IntfPtr<IInterface> item) {
    QS_ASSERT(item, kUnit);
    items_.push_back(std::move(item));
}

// Items that offer IqsInstalledItem are uninstalled, others are just released. Each entry is
// emptied right after its turn, so when one throws, a later run skips the finished entries and
// resumes at the one that failed.
void TqsInstalledItems::UninstallAll() {
    for (IntfPtr<IInterface>& entry : items_) {
        if (!entry) continue;
        if (auto* item = dynamic_cast<IqsInstalledItem*>(entry.get())) item->Uninstall();
        entry.reset();
    }
    items_.clear();
}

TqsInstalledItems::~TqsInstalledItems() {
    try {
        UninstallAll();
    } catch (...) {
        // A destructor must not throw; the items are gone either way.
    }
}

TqsQ4XAddInCategory::TqsQ4XAddInCategory(const TGUID& guid) : addIns_(new TqsQ4XAddIns(this)), guid_(guid) {}

IntfPtr<IInterface> TqsQ4XAddInCategory::GetParent() {
    IntfPtr<IqsQ4XApplication> app = TheApplication();
    return app ? IntfPtr<IInterface>(app->GetAddInCategories().get()) : nullptr;
}

IntfPtr<IqsAddIn> TqsQ4XAddInCategory::GetFirstAddIn() {
    return addIns_->GetCount() > 0 ? addIns_->GetItem(0) : nullptr;
}

IntfPtr<IqsAddIn> TqsQ4XAddInCategory::FindAddIn(const TGUID& guid) {
    return addIns_ ? addIns_->FindByGUID(guid) : nullptr;
}

// With an unknown category the add-in is reported but nothing is thrown, so SetInstalled still
// marks it as installed although no category lists it.
void TqsQ4XAddInCategories::After_AddInInstalled(IqsAddIn* addIn) {
    QS_ASSERT(addIn, kUnit);
    IntfPtr<IqsAddInCategory> category = FindByGUID(addIn->GetCategoryGUID());
    if (category) {
        category->GetAddIns()->Add(IntfPtr<IqsAddIn>(addIn));
        return;
    }
    TheApplication()->ReportAddInBug(addIn, "Unregistered AddInCategory: " + GUIDToText(addIn->GetCategoryGUID()) + ".",
                                     "IqsAddInCategories.After_AddInInstalled");
}

void TqsQ4XAddInCategories::Before_AddInUnInstalled(IqsAddIn* addIn) {
    QS_ASSERT(addIn, kUnit);
    IntfPtr<IqsAddInCategory> category = FindByGUID(addIn->GetCategoryGUID());
    if (category) {
        category->GetAddIns()->Remove(addIn);
        return;
    }
    TheApplication()->ReportAddInBug(addIn, "Unregistered AddInCategory: " + GUIDToText(addIn->GetCategoryGUID()) + ".",
                                     "IqsAddInCategories.Before_AddInUnInstalled");
}

// Wrappers enter a category when they are installed, so an add-in that is merely registered is not
// found through this search.
IntfPtr<IqsAddIn> TqsQ4XAddInCategories::FindAddIn(const TGUID& guid) {
    for (int i = 0; i < GetCount(); ++i) {
        if (IntfPtr<IqsAddIn> found = GetItem(i)->FindAddIn(guid)) return found;
    }
    return nullptr;
}

// Keeps category GUIDs unique: a second category with the same GUID is reported and dropped, and
// the first one stays.
void TqsQ4XAddInCategories::AddCategory(IntfPtr<IqsAddInCategory> category) {
    QS_ASSERT(category, kUnit);
    if (IntfPtr<IqsAddInCategory> registered = FindByGUID(category->GetCategoryGUID())) {
        TheApplication()->ReportBug("Tried to register second AddInCategory with Title '" + category->GetName() +
                                        "' while there already exists a registered AddInCategory ('" +
                                        registered->GetName() +
                                        "') with CategoryID=" + GUIDToText(category->GetCategoryGUID()) + ".",
                                    "IqsCategories.AddCategory");
        return;
    }
    Items.push_back(IntfPtr<IInterface>(category.get()));
}

IntfPtr<IqsAddInCategory> TqsQ4XAddInCategories::FindByGUID(const TGUID& guid) {
    for (int i = 0; i < GetCount(); ++i) {
        IntfPtr<IqsAddInCategory> category = GetItem(i);
        if (category->GetCategoryGUID() == guid) return category;
    }
    return nullptr;
}

TqsAddInBase::TqsAddInBase() { SetInfo(TGUID{}, "", "", "", "Orvikdata AS"); }

}  // namespace vessaro
