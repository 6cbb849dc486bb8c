/*
 * Declares pure interfaces and no state, so subsystems and add-ins can call one another without
 * seeing an implementation. Registration code works against the narrow IqsApplication, and
 * GetQ4XApplication leads from there to the full IqsQ4XApplication, whose getters hand out the
 * subsystems. Objects and collections lead back through GetApplication. The inheritance is
 * virtual, so a class that reaches IInterface by several paths still has a single one.
 */
#pragma once
// The application object as every subsystem and add-in sees it: the hub that
// owns the add-in containers and categories, the documents and their views,
// commands, image lists, event services, services, actions and action bars.

#include <cstdint>
#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/components/component_base.h"

namespace vessaro {

// Names are enough here because these types appear only behind pointers and IntfPtr. The header
// that defines the add-in types includes this one, so including it in return would be circular;
// code that calls through a returned pointer includes the defining header itself.
class IqsServices;
class IqsEventServices;
class IqsAddIn;
class IqsAddIns;
class IqsAddInContainers;
class IqsAddInContainer_Imp;
class IqsAddInCategory;
class IqsAddInCategories;
class IqsDocument;
class IqsDocuments;
class IqsView;
class IqsViews;
class IqsViewContainer;
class IqsDocumentView;
class IqsDocViewManager;
class IqsAcceptFilter;
class IqsImageLists;
class IqsImageListManager;
class IqsQ4XImageLists;
class IqsActionSystem;
class IqsActionbars;
class IqsCommandManager;
class IqsCommandCategories;
class IqsQ4XApplication;

// Every framework object knows the collection that holds it and the
// application.
class IqsQ4XObject : public virtual IInterface {
public:
    // Each interface declares its own IID, which hides the one it inherits. A derived interface
    // without one would still compile, but its IID would then name the base.
    static constexpr TGUID IID = TGUID::Parse("{3024AE45-B86A-11D2-955E-0080ADC83DCD}");
    // Typed as plain IInterface because the parent need not be a collection: the tabbed view
    // container returns the application.
    virtual IntfPtr<IInterface> GetParent() = 0;
    virtual IntfPtr<IqsQ4XApplication> GetApplication() = 0;
    virtual IInterface* GetImplementor() = 0;
};

// Holds only the count, since the element type differs; each derived collection adds its own typed
// GetItem.
class IqsQ4XCollection : public virtual IqsQ4XObject {
public:
    static constexpr TGUID IID = TGUID::Parse("{3024AE44-B86A-11D2-955E-0080ADC83DCD}");
    virtual int GetCount() = 0;
};

// A container of add-ins: the program itself or an add-in library.
class IqsAddInContainer : public virtual IqsComponent {
public:
    static constexpr TGUID IID = TGUID::Parse("{B54B8033-B931-11D2-955F-0080ADC83DCD}");
    virtual std::string GetFileName() = 0;
    virtual bool IsActive() = 0;
    virtual void SetActive(bool active) = 0;
    // A container can be without one, for example while its library is not loaded yet, so test the
    // result before calling through it.
    virtual IntfPtr<IqsAddInContainer_Imp> GetImplementation() = 0;
    virtual IntfPtr<IqsAddIns> GetAddIns() = 0;
    virtual IntfPtr<IqsAddIn> FindAddIn(const TGUID& guid) = 0;
};

class IqsApplication : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{582759A2-D186-11D2-9582-0080ADC83DCD}");
    // Queued service registrators call Register on the result without testing it, so it must not
    // be empty once the auto-registration queue is run.
    virtual IntfPtr<IqsServices> GetServices() = 0;
    // RegisterAddInEx without its result.
    virtual void RegisterAddIn(IqsAddInContainer* container, const TGUID& categoryGuid, IntfPtr<IInterface> addIn,
                               bool install) = 0;
    virtual IntfPtr<IqsQ4XApplication> GetQ4XApplication() = 0;
};

// The order of the virtual methods is part of the binary interface. Inserting or moving one shifts
// the table slots, and an add-in library built against the earlier order would then call the wrong
// method, so rebuild the libraries together with the program.
class IqsQ4XApplication : public virtual IqsApplication {
public:
    static constexpr TGUID IID = TGUID::Parse("{3024AE43-B86A-11D2-955E-0080ADC83DCD}");
    virtual IntfPtr<IqsQ4XApplication> GetSelf() = 0;
    virtual IntfPtr<IqsDocument> GetActiveDocument() = 0;
    virtual IntfPtr<IqsDocumentView> GetActiveDocumentView() = 0;
    // Not interchangeable with GetImageLists or GetImageListManager below: the three return
    // different types, and this is the only one with a setter.
    virtual IntfPtr<IqsQ4XImageLists> GetImageListSystem() = 0;
    virtual void SetImageListSystem(IntfPtr<IqsQ4XImageLists> system) = 0;
    virtual IntfPtr<IqsActionSystem> GetActionSystem() = 0;
    virtual IntfPtr<IqsActionbars> GetActionbars() = 0;
    virtual std::string GetMainWindowCaption() = 0;
    virtual std::string GetStoredText() = 0;
    virtual IntfPtr<IqsDocuments> GetDocuments() = 0;
    virtual IntfPtr<IqsAddInContainers> GetAddInContainers() = 0;
    // Categories list installed add-ins only. One that is registered but not installed has to be
    // sought through GetAddInContainers.
    virtual IntfPtr<IqsAddInCategories> GetAddInCategories() = 0;
    virtual IntfPtr<IqsImageLists> GetImageLists() = 0;
    virtual IntfPtr<IqsCommandCategories> GetCommandCategories() = 0;
    virtual IntfPtr<IqsDocViewManager> GetDocViewManager() = 0;
    virtual IntfPtr<IqsEventServices> GetEventServices() = 0;
    virtual IntfPtr<IqsImageListManager> GetImageListManager() = 0;
    virtual IntfPtr<IqsCommandManager> GetCommandManager() = 0;
    virtual std::string GetExeName() = 0;
    virtual int GetMainWindowHeight() = 0;
    virtual bool GetStoredFlag() = 0;
    virtual int GetMainWindowLeft() = 0;
    virtual std::string GetApplicationName() = 0;
    // With a trailing separator.
    virtual std::string GetApplicationDirectory() = 0;
    virtual std::string GetStatusText() = 0;
    virtual int GetMainWindowTop() = 0;
    virtual bool GetMainWindowVisible() = 0;
    virtual int GetMainWindowWidth() = 0;
    virtual std::uint16_t Reserved34() = 0;
    // Returns the next view number, then counts on.
    virtual int GetNextID() = 0;
    virtual IntfPtr<IqsView> FindViewByID(int id) = 0;
    virtual IntfPtr<IqsDocumentView> FindDocumentView(const std::string& fileName, IqsAcceptFilter* filter) = 0;
    virtual IntfPtr<IqsDocumentView> OpenOrActivateDocument(const std::string& fileName) = 0;
    virtual bool IsDocumentOpen(const std::string& fileName, IqsAcceptFilter* filter) = 0;
    virtual void SetActiveDocumentView(IntfPtr<IqsDocumentView> view) = 0;
    virtual void ShowViewContainer(IqsViewContainer* container) = 0;
    virtual void SetMainWindowCaption(const std::string& caption) = 0;
    virtual void SetStoredText(const std::string& text) = 0;
    virtual void SetMainWindowHeight(int height) = 0;
    virtual void SetStoredFlag(bool flag) = 0;
    virtual void SetMainWindowLeft(int left) = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetMainWindowTop(int top) = 0;
    virtual void SetMainWindowVisible(bool visible) = 0;
    virtual void SetMainWindowWidth(int width) = 0;
    virtual void LoadAddInsFromDirectory(const std::string& directory, bool activate, bool install) = 0;
    // Needs no container and no install flag, unlike RegisterAddInEx. The result is the
    // application's wrapper, whose GetAddIn leads to the object passed in.
    virtual IntfPtr<IqsAddIn> RegisterInternalAddIn(const TGUID& categoryGuid, IntfPtr<IInterface> addIn) = 0;
    // The container is an IqsAddInContainer or an add-in library's
    // IqsAddInContainer_Imp. The install flag is the containers' business.
    virtual IntfPtr<IqsAddIn> RegisterAddInEx(IInterface* container, const TGUID& categoryGuid,
                                              IntfPtr<IInterface> addIn, bool install) = 0;
    virtual void RegisterAutoRegistered(bool install) = 0;
    // The GUID must be new: IqsAddInCategories reports a second category of a registered GUID and
    // drops it.
    virtual IntfPtr<IqsAddInCategory> RegisterAddInCategory(const TGUID& guid, const std::string& name,
                                                            const std::string& description) = 0;
    virtual IntfPtr<IqsDocument> CreateDocument() = 0;
    virtual IntfPtr<IqsViews> CreateViews() = 0;
    // Shown in a message box; nothing is raised.
    virtual void ReportBug(const std::string& message, const std::string& context) = 0;
    virtual void ReportAddInBug(IqsComponent* component, const std::string& message, const std::string& context) = 0;
    virtual void Shutdown() = 0;
};

}  // namespace vessaro
