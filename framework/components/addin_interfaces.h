#pragma once
// Add-ins, their containers, their categories and what an installed add-in
// put into the application.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/component_base.h"

namespace vessaro {

// The library's side of a container (or the program's own for the compiled-in
// add-ins).
class IqsAddInContainer_Imp : public virtual IqsComponent {
public:
    static constexpr TGUID IID = TGUID::Parse("{8AF46EC2-BB71-11D2-9562-0080ADC83DCD}");
    // Normally calls application->RegisterAddIn for each of its add-ins.
    virtual void RegisterAddIns(IqsApplication* application) = 0;
    virtual void Activate(IqsImageListManager* manager) = 0;
    virtual void Deactivate() = 0;
};

class IqsInstalledItems;

// The application's wrapper of one registered add-in.
class IqsAddIn : public virtual IqsComponent {
public:
    static constexpr TGUID IID = TGUID::Parse("{B54B8036-B931-11D2-955F-0080ADC83DCD}");
    virtual bool IsInstalled() = 0;
    virtual TGUID GetCategoryGUID() = 0;
    virtual IntfPtr<IInterface> GetAddIn() = 0;
    virtual IntfPtr<IqsInstalledItems> GetInstalledItems() = 0;
    virtual void SetInstalled(bool installed) = 0;
    virtual IntfPtr<IInterface> GetUserData() = 0;
    virtual void SetUserData(IntfPtr<IInterface> data) = 0;
};

class IqsAddIns : public virtual IqsQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{B54B8035-B931-11D2-955F-0080ADC83DCD}");
    virtual void Add(IntfPtr<IqsAddIn> addIn) = 0;
    // Removes the first occurrence.
    virtual void Remove(IqsAddIn* addIn) = 0;
    virtual IntfPtr<IqsAddIn> GetItem(int index) = 0;
    // By the add-in's own GUID, not its category's.
    virtual IntfPtr<IqsAddIn> FindByGUID(const TGUID& guid) = 0;
    // Ignoring ASCII case.
    virtual IntfPtr<IqsAddIn> FindByName(const std::string& name) = 0;
    virtual void InstallAll() = 0;
    virtual void UninstallAll() = 0;
};

// Something an add-in put into the application while installing.
class IqsInstalledItem : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{6C182D93-C04E-11D2-9569-0080ADC83DCD}");
    virtual void Uninstall() = 0;
};

class IqsInstalledItems : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{6C182D92-C04E-11D2-9569-0080ADC83DCD}");
    virtual void Add(IntfPtr<IInterface> item) = 0;
    // Uninstalls every entry in order (empty places are skipped) and clears.
    virtual void UninstallAll() = 0;
};

class IqsAddInCategory : public virtual IqsQ4XObject {
public:
    static constexpr TGUID IID = TGUID::Parse("{CE0C4E43-BE87-11D2-9566-0080ADC83DCD}");
    virtual TGUID GetCategoryGUID() = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetDescription() = 0;
    // Its installed add-ins, in the order they were installed.
    virtual IntfPtr<IqsAddIns> GetAddIns() = 0;
    virtual IntfPtr<IqsAddIn> GetFirstAddIn() = 0;
    virtual IntfPtr<IqsAddIn> FindAddIn(const TGUID& guid) = 0;
};

class IqsAddInCategories : public virtual IqsQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{CE0C4E42-BE87-11D2-9566-0080ADC83DCD}");
    virtual IntfPtr<IqsAddInCategory> GetItem(int index) = 0;
    virtual void After_AddInInstalled(IqsAddIn* addIn) = 0;
    virtual void Before_AddInUnInstalled(IqsAddIn* addIn) = 0;
    virtual IntfPtr<IqsAddIn> FindAddIn(const TGUID& guid) = 0;
    // A second category of a registered GUID is reported and dropped.
    virtual void AddCategory(IntfPtr<IqsAddInCategory> category) = 0;
    virtual IntfPtr<IqsAddInCategory> FindByGUID(const TGUID& guid) = 0;
};

class IqsAddInContainers : public virtual IqsQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{B54B8034-B931-11D2-955F-0080ADC83DCD}");
    // A container for an add-in library; the library is not loaded yet.
    virtual IntfPtr<IqsAddInContainer> CreateContainer(const std::string& fileName, bool activate, bool install) = 0;
    // Install without activate does nothing.
    virtual void Add(IntfPtr<IqsAddInContainer> container, bool activate, bool install) = 0;
    virtual IntfPtr<IqsAddIn> FindAddIn(const TGUID& guid) = 0;
    // Only containers with an implementation take part.
    virtual IntfPtr<IqsAddInContainer> FindByGUID(const TGUID& guid) = 0;
    virtual IntfPtr<IqsAddInContainer> GetItem(int index) = 0;
};

class IqsInstallableAddIn : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{E64AFB63-D01A-11D2-9581-0080ADC83DCD}");
    virtual void Install(IqsQ4XApplication* application) = 0;
    virtual void Uninstall(IqsQ4XApplication* application) = 0;
};

inline constexpr TGUID kMiscAddInsCategory = TGUID::Parse("{F9C5A443-CF03-11D2-957F-0080ADC83DCD}");
inline constexpr TGUID kDocumentEditorAddInsCategory = TGUID::Parse("{F9C5A444-CF03-11D2-957F-0080ADC83DCD}");
inline constexpr TGUID kViewContainerAddInsCategory = TGUID::Parse("{F9C5A445-CF03-11D2-957F-0080ADC83DCD}");

}  // namespace vessaro
