/*
 * Holds the running program's parts (documents, add-in registries, image lists, actions, events)
 * and hands them out as reference-counted interfaces, so other code needs no knowledge of who made
 * them. An object starts in CreateQ4XApplicationObject, which runs the constructor and then
 * Initialize; parts should not be asked for before that. Callers reach the object through the
 * globals that SetTheQ4XApp sets, as the document view manager does when it needs IDs, events or
 * the add-in categories. Simple values are stored or stubbed here, while window-related behaviour
 * goes through the main window pointer or through hooks that a subclass overrides.
 */
#pragma once
// The application object: the hub that add-ins, editors and the main window
// talk to. The framework class does not know the main window's class; the
// program's subclass fills in the hooks that need it.

#include <cstdint>
#include <string>

#include "framework/actions/action_holders.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/application_interfaces.h"
#include "framework/actions/command_manager.h"
#include "framework/application/document_interfaces.h"
#include "framework/images/image_list_interfaces.h"
#include "framework/components/event_services.h"
#include "framework/components/q4x_objects.h"
#include "framework/components/services.h"

namespace vessaro {

class IqsMainWindow;
class IqsEventServices;
class IqsServices;

// The interface is a virtual base, so a subclass that also inherits it virtually along another
// path still contains a single IqsQ4XApplication, and converting this to it stays unambiguous.
class TqsQ4XApplication : public TInterfacedObject, public virtual IqsQ4XApplication {
public:
    // Sets TheQ4XApp. Creates every part, the three standard add-in categories
    // and the internal container.
    explicit TqsQ4XApplication(IqsMainWindow* mainWindow);

    // Two-phase construction: the parts are made by virtual functions.
    void Initialize();

    // The part getters return the pointer by value. The caller thus holds its own reference, and
    // the part outlives a later replacement or release in the application for as long as the
    // caller keeps it.
    IntfPtr<IqsServices> GetServices() override { return services_; }
    void RegisterAddIn(IqsAddInContainer* container, const TGUID& categoryGuid, IntfPtr<IInterface> addIn,
                       bool install) override;
    // Wraps this in a counted pointer, so somebody must already hold a reference. On an object
    // with a count of zero, the temporary pointer would be the sole owner and would end the object
    // when it goes.
    IntfPtr<IqsQ4XApplication> GetQ4XApplication() override { return IntfPtr<IqsQ4XApplication>(this); }

    IntfPtr<IqsQ4XApplication> GetSelf() override { return IntfPtr<IqsQ4XApplication>(this); }
    IntfPtr<IqsDocument> GetActiveDocument() override;
    IntfPtr<IqsDocumentView> GetActiveDocumentView() override;
    IntfPtr<IqsQ4XImageLists> GetImageListSystem() override { return imageListSystem_; }
    // Moving the parameter hands its reference to the field without another count, and the system
    // held before is released. The "ImageListViewer" action asserts that the getter is not nil, so
    // a system has to be in place before that action runs.
    void SetImageListSystem(IntfPtr<IqsQ4XImageLists> system) override { imageListSystem_ = std::move(system); }
    IntfPtr<IqsActionSystem> GetActionSystem() override { return actionSystem_; }
    IntfPtr<IqsActionbars> GetActionbars() override { return actionbars_; }
    std::string GetMainWindowCaption() override;
    std::string GetStoredText() override { return storedText_; }
    IntfPtr<IqsDocuments> GetDocuments() override { return documents_; }
    IntfPtr<IqsAddInContainers> GetAddInContainers() override { return addInContainers_; }
    IntfPtr<IqsAddInCategories> GetAddInCategories() override { return addInCategories_; }
    IntfPtr<IqsImageLists> GetImageLists() override { return imageLists_; }
    IntfPtr<IqsCommandCategories> GetCommandCategories() override { return commandCategories_; }
    IntfPtr<IqsDocViewManager> GetDocViewManager() override { return docViewManager_; }
    IntfPtr<IqsEventServices> GetEventServices() override { return eventServices_; }
    IntfPtr<IqsImageListManager> GetImageListManager() override { return imageListManager_; }
    IntfPtr<IqsCommandManager> GetCommandManager() override { return commandManager_; }
    std::string GetExeName() override;
    int GetMainWindowHeight() override;
    bool GetStoredFlag() override { return storedFlag_; }
    int GetMainWindowLeft() override;
    std::string GetApplicationName() override { return "Q4X"; }
    std::string GetApplicationDirectory() override;
    // Always empty at this level, because SetStatusText drops its text. A subclass with a status
    // bar has to override both to make the pair agree.
    std::string GetStatusText() override { return {}; }
    int GetMainWindowTop() override;
    bool GetMainWindowVisible() override;
    int GetMainWindowWidth() override;
    std::uint16_t Reserved34() override { return 0; }
    int GetNextID() override;
    IntfPtr<IqsView> FindViewByID(int id) override;
    IntfPtr<IqsDocumentView> FindDocumentView(const std::string& fileName, IqsAcceptFilter* filter) override;
    IntfPtr<IqsDocumentView> OpenOrActivateDocument(const std::string& fileName) override;
    bool IsDocumentOpen(const std::string& fileName, IqsAcceptFilter* filter) override;
    void SetActiveDocumentView(IntfPtr<IqsDocumentView> view) override;
    // Does nothing here. The document view manager brings a newly made container on screen through
    // ShowView, which is the hook to override for that.
    void ShowViewContainer(IqsViewContainer*) override {}
    void SetMainWindowCaption(const std::string& caption) override;
    void SetStoredText(const std::string& text) override { storedText_ = text; }
    void SetMainWindowHeight(int height) override;
    void SetStoredFlag(bool flag) override { storedFlag_ = flag; }
    void SetMainWindowLeft(int left) override;
    void SetStatusText(const std::string&) override {}
    void SetMainWindowTop(int top) override;
    void SetMainWindowVisible(bool visible) override;
    void SetMainWindowWidth(int width) override;
    // Lists the add-in libraries ("*.so") of the directory, one container each.
    void LoadAddInsFromDirectory(const std::string& directory, bool activate, bool install) override;
    IntfPtr<IqsAddIn> RegisterInternalAddIn(const TGUID& categoryGuid, IntfPtr<IInterface> addIn) override;
    IntfPtr<IqsAddIn> RegisterAddInEx(IInterface* container, const TGUID& categoryGuid, IntfPtr<IInterface> addIn,
                                      bool install) override;
    void RegisterAutoRegistered(bool install) override;
    IntfPtr<IqsAddInCategory> RegisterAddInCategory(const TGUID& guid, const std::string& name,
                                                    const std::string& description) override;
    IntfPtr<IqsDocument> CreateDocument() override;
    IntfPtr<IqsViews> CreateViews() override;
    void ReportBug(const std::string& message, const std::string& context) override;
    void ReportAddInBug(IqsComponent* component, const std::string& message, const std::string& context) override;
    void Shutdown() override;

    virtual std::string ClassName() { return "TqsQ4XApplication"; }
    // Hooks of the program's subclass.
    virtual void ShowView(IqsViewContainer*) {}
    // Nil unless a subclass overrides it, so callers have to cope with having no active container.
    virtual IntfPtr<IqsViewContainer> GetActiveViewContainer() { return nullptr; }
    virtual IntfPtr<IqsAddInContainer> CreateInternalAddInContainer();
    virtual IntfPtr<IqsAddInContainer_Imp> CreateApplicationAddInContainer();
    virtual IntfPtr<IqsServices> CreateServices();
    // The name after "DOCTYPE" in the file's first two lines; empty without one.
    virtual std::string GetDocType(const std::string& fileName);

    IntfPtr<IqsCommandCategory> RegisterCommandCategory(int number, const std::string& name,
                                                        CommandInstallHandler handler,
                                                        const std::string& description);
    IntfPtr<IqsImageList> RegisterImageList(int number, const std::string& name, ImageListControl* control,
                                            const std::string& description);
    void RegisterStandardEventCategories();
    // Merges the component's images through the image-list manager.
    void MergeImageListsOf(IqsComponent* component);

    // The container whose add-ins are being registered right now; nil otherwise.
    IntfPtr<IqsAddInContainer>& RegisteringContainer() { return registeringContainer_; }
    IntfPtr<IqsAddInContainer> InternalContainer() { return internalContainer_; }
    IqsMainWindow* MainWindow() { return mainWindow_; }

protected:
    // Protected, so outside code can neither delete the object nor put it on the stack. Its life
    // ends through the reference count.
    ~TqsQ4XApplication() override;

private:
    // Returns a reference, so its callers work without a null test, whereas MainWindow() passes on
    // the stored pointer unchecked.
    IqsMainWindow& RequireMainWindow();

    // Members are destroyed in reverse order of declaration. Whatever has not been released
    // earlier therefore goes from internalContainer_ up to commandManager_, and moving a field
    // changes that order.
    IntfPtr<IqsCommandManager> commandManager_;
    IntfPtr<IqsDocuments> documents_;
    // A plain pointer that holds no reference, so it does not keep the window alive.
    IqsMainWindow* mainWindow_;
    std::string storedText_;
    bool storedFlag_ = false;
    IntfPtr<IqsAddInContainers> addInContainers_;
    IntfPtr<IqsImageLists> imageLists_;
    IntfPtr<IqsImageListManager> imageListManager_;
    IntfPtr<IqsQ4XImageLists> imageListSystem_;
    IntfPtr<IqsActionSystem> actionSystem_;
    IntfPtr<IqsActionbars> actionbars_;
    IntfPtr<IqsAddInCategories> addInCategories_;
    IntfPtr<IqsCommandCategories> commandCategories_;
    IntfPtr<IqsDocViewManager> docViewManager_;
    IntfPtr<IqsEventServices> eventServices_;
    IntfPtr<IqsServices> services_;
    IntfPtr<IqsAddInContainer> registeringContainer_;
    IntfPtr<IqsAddInContainer> internalContainer_;
    // Starts at 1 because TqsQ4XViews::Add reads a view ID of 0 as "not assigned yet". Views and
    // view containers both take their IDs from GetNextID.
    std::int32_t nextID_ = 1;
};

// Sets TheApplication and TheApplicationObject to the object.
void SetTheQ4XApp(TqsQ4XApplication* application);

// Makes the application object and finishes its construction.
template <class T, class... Args>
IntfPtr<T> CreateQ4XApplicationObject(Args&&... args) {
    // The counted pointer takes the object before Initialize runs. References to the application
    // made and dropped during Initialize then cannot bring the count to zero, and an exception
    // there releases the half-built object.
    IntfPtr<T> application(new T(std::forward<Args>(args)...));
    // Runs after all constructors have finished, so the virtual factory methods reach the
    // overrides in T. Called from the base constructor, they would run the base versions instead.
    application->Initialize();
    return application;
}

}  // namespace vessaro
