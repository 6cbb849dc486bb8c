/*
 * Declares the objects that stand between the add-ins and the application. A wrapper holds one
 * add-in, its category GUID and its installed state, and container and category lists can share
 * that wrapper through counted pointers. Whatever is put in the wrapper's installed-items list is
 * undone before the add-in's own Uninstall runs. Categories are looked up by GUID and receive a
 * wrapper when it is installed.
 */
#pragma once
// The application's wrappers of registered add-ins, their lists, the
// installed-items list, the add-in categories and the base class of
// compiled-in add-ins.

#include <string>

#include "framework/components/addin_interfaces.h"
#include "framework/components/component_base.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

class TqsQ4XAddIn : public TqsQ4XObject, public virtual IqsAddIn {
public:
    // The name is copied from the add-in's IqsComponent now.
    TqsQ4XAddIn(IntfPtr<IInterface> addIn, const TGUID& categoryGuid);

    TGUID GetGUID() override;
    // Answers from the copy, while GUID, description, caption and vendor are asked from the add-in
    // on each call.
    std::string GetName() override { return name_; }
    std::string GetDescription() override;
    std::string GetCaption() override;
    std::string GetVendor() override;
    bool IsInstalled() override { return installed_; }
    TGUID GetCategoryGUID() override { return categoryGuid_; }
    IntfPtr<IInterface> GetAddIn() override { return addIn_; }
    IntfPtr<IqsInstalledItems> GetInstalledItems() override { return installedItems_; }
    void SetInstalled(bool installed) override;
    IntfPtr<IInterface> GetUserData() override { return userData_; }
    void SetUserData(IntfPtr<IInterface> data) override { userData_ = std::move(data); }

private:
    IqsComponent* Component();

    IntfPtr<IInterface> addIn_;
    std::string name_;
    TGUID categoryGuid_;
    // Changed only by SetInstalled, which compares against it to skip repeated calls.
    bool installed_ = false;
    // Created with the wrapper and never replaced, so GetInstalledItems() does not return nil.
    IntfPtr<IqsInstalledItems> installedItems_;
    // Kept for callers; the wrapper itself never looks into it.
    IntfPtr<IInterface> userData_;
};

class TqsQ4XAddIns : public TqsQ4XCollection, public virtual IqsAddIns {
public:
    // The owner (a container or a category) is not counted.
    explicit TqsQ4XAddIns(IInterface* owner = nullptr) : owner_(owner) {}

    void Add(IntfPtr<IqsAddIn> addIn) override;
    // Affects this list only: the wrapper lives on while another list, such as its container's,
    // still holds it.
    void Remove(IqsAddIn* addIn) override { RemoveFirst(addIn); }
    IntfPtr<IqsAddIn> GetItem(int index) override { return ItemAs<IqsAddIn>(index); }
    IntfPtr<IqsAddIn> FindByGUID(const TGUID& guid) override;
    IntfPtr<IqsAddIn> FindByName(const std::string& name) override;
    void InstallAll() override;
    void UninstallAll() override;
    IInterface* Owner() const { return owner_; }

private:
    // A category holds its list by a counted pointer, so a counted pointer back would keep both
    // alive forever. It must not be followed once the owner is gone.
    IInterface* owner_;
};

class TqsInstalledItems : public TInterfacedObject, public virtual IqsInstalledItems {
public:
    void Add(IntfPtr<IInterface> item) override;
    void UninstallAll() override;
    // Entries emptied by an UninstallAll that threw still count until a later run clears the list.
    int Count() const { return static_cast<int>(items_.size()); }

protected:
    // Uninstalls what is still listed, so dropping the last reference also undoes the items.
    ~TqsInstalledItems() override;

private:
    TInterfaceList items_;
};

class TqsQ4XAddInCategory : public TqsQ4XObject, public virtual IqsAddInCategory {
public:
    explicit TqsQ4XAddInCategory(const TGUID& guid);

    IntfPtr<IInterface> GetParent() override;
    TGUID GetCategoryGUID() override { return guid_; }
    std::string GetName() override { return name_; }
    std::string GetDescription() override { return description_; }
    IntfPtr<IqsAddIns> GetAddIns() override { return addIns_; }
    IntfPtr<IqsAddIn> GetFirstAddIn() override;
    IntfPtr<IqsAddIn> FindAddIn(const TGUID& guid) override;

    void SetName(const std::string& name) { name_ = name; }
    void SetDescription(const std::string& description) { description_ = description; }

private:
    IntfPtr<IqsAddIns> addIns_;
    TGUID guid_;
    // While this is empty, RegisterAddInCategory treats the category as a placeholder and fills in
    // name and description.
    std::string name_;
    std::string description_;
};

class TqsQ4XAddInCategories : public TqsQ4XCollection, public virtual IqsAddInCategories {
public:
    IntfPtr<IqsAddInCategory> GetItem(int index) override { return ItemAs<IqsAddInCategory>(index); }
    void After_AddInInstalled(IqsAddIn* addIn) override;
    void Before_AddInUnInstalled(IqsAddIn* addIn) override;
    IntfPtr<IqsAddIn> FindAddIn(const TGUID& guid) override;
    void AddCategory(IntfPtr<IqsAddInCategory> category) override;
    IntfPtr<IqsAddInCategory> FindByGUID(const TGUID& guid) override;
};

// Base of the compiled-in add-ins: installing and uninstalling do nothing
// unless a subclass says otherwise. Subclasses set their identity with
// SetInfo; the vendor starts as "Orvikdata AS".
class TqsAddInBase : public TqsComponentBase, public virtual IqsInstallableAddIn {
public:
    TqsAddInBase();
    void Install(IqsQ4XApplication*) override {}
    void Uninstall(IqsQ4XApplication*) override {}
};

}  // namespace vessaro
