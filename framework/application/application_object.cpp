/*
 * Builds and holds the application's parts (add-in containers and categories, commands, images,
 * documents, events, services) and passes requests on to them. The constructor takes the main
 * window, Initialize creates the parts and the internal container, and SetTheQ4XApp makes the
 * object reachable for the add-in wrappers, which need it before an install. Registering wraps an
 * add-in and lists it in a container; installing is a separate step on that list. Shutdown
 * uninstalls the listed add-ins while the other parts still exist, and the destructor then
 * releases the parts in a fixed order.
 */
#include "framework/application/application_object.h"

#include <unistd.h>

#include <climits>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/base/strings.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/host/ui_host.h"
#include "framework/actions/action_bars_model.h"
#include "framework/actions/action_holders.h"
#include "framework/actions/actions_system.h"
#include "framework/application/addin_containers.h"
#include "framework/application/addins.h"
#include "framework/application/doc_view_manager.h"
#include "framework/application/documents.h"
#include "framework/application/main_window_host.h"
#include "framework/components/auto_registration.h"
#include "framework/components/event_services.h"
#include "framework/components/program_directories.h"
#include "framework/components/services.h"
#include "framework/components/trace_section.h"
#include "framework/images/image_list_system.h"
#include "framework/images/image_lists.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_Q4XApplication_Imp";
const char* const kCrLf2 = "\r\n\r\n";

// Doubles quotes inside the text, so the end of the quoted part stays recognizable: it's becomes
// 'it''s'.
std::string QuotedStr(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}

// The first count lines, ended by CR LF, a lone CR or a lone LF.
std::vector<std::string> FirstLines(const std::string& text, size_t count) {
    std::vector<std::string> lines;
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first line.
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (lines.size() < count && start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        // Steps over two characters for CR LF and one for a lone CR or LF, so "a\r\nb\nc" with a
        // count of 2 gives "a" and "b". Without the CR LF case, the LF would produce an extra
        // empty line. When the text ends without a line break, start moves past the end and the
        // loop stops.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// The characters accepted in a document type name. Range('0', ':') covers the digits and the
// colon, which directly follows '9'. The ranges from 192 up are the Latin-1 letters, leaving out
// 215 and 247, the multiplication and division signs; 183 is the middle dot. Matching is by single
// byte.
TCharSet DocTypeNameChars() {
    TCharSet set = TCharSet::Of("-._") | TCharSet::Range('0', ':') | TCharSet::Range('A', 'Z') |
                   TCharSet::Range('a', 'z') | TCharSet::Range(192, 214) | TCharSet::Range(216, 246) |
                   TCharSet::Range(248, 255);
    set.Include(static_cast<char>(183));
    return set;
}

}  // namespace

// The main window is borrowed, not owned, and has to outlive its use here. The parts are still nil
// after construction, so Initialize must run before methods that use them.
TqsQ4XApplication::TqsQ4XApplication(IqsMainWindow* mainWindow) : mainWindow_(mainWindow) {
    QS_ASSERT(mainWindow, kUnit);
    TheQ4XApp() = IntfPtr<IqsQ4XApplication>(this);
}

// Creates the parts before anything is registered in them: RegisterAddInCategory searches
// addInCategories_, and the internal container can only be added once addInContainers_ exists.
void TqsQ4XApplication::Initialize() {
    addInContainers_ = IntfPtr<IqsAddInContainers>(new TqsQ4XAddInContainers);
    imageLists_ = IntfPtr<IqsImageLists>(new TqsQ4XImageLists);
    imageListManager_ = IntfPtr<IqsImageListManager>(new TqsQ4XImageListManager);
    addInCategories_ = IntfPtr<IqsAddInCategories>(new TqsQ4XAddInCategories);
    commandManager_ = IntfPtr<IqsCommandManager>(new TqsQ4XCommandManager(mainWindow_));
    commandCategories_ = IntfPtr<IqsCommandCategories>(new TqsQ4XCommandCategories);
    docViewManager_ = IntfPtr<IqsDocViewManager>(new TqsQ4XDocViewManager);
    documents_ = IntfPtr<IqsDocuments>(new TqsQ4XDocuments);
    eventServices_ = IntfPtr<IqsEventServices>(new TqsQ4XEventServices);
    services_ = CreateServices();

    RegisterAddInCategory(kMiscAddInsCategory, "Misc. AddIns",
                          "AddIns without a formal purpose, they typically add themselves to the MenuBar and gets "
                          "invoked from there.");
    RegisterAddInCategory(kDocumentEditorAddInsCategory, "Document Editor AddIns", "AddIns for editing custom documents.");
    RegisterAddInCategory(kViewContainerAddInsCategory, "Multi Document Container AddIns",
                          "AddIns used to host (visually) multiple DocumentEditors simultaneously (f.i a tabbed "
                          "interface).");

    imageListSystem_ = IntfPtr<IqsQ4XImageLists>(new ImageListSystem);
    actionSystem_ = IntfPtr<IqsActionSystem>(new TqsActionSystem);
    actionbars_ = IntfPtr<IqsActionbars>(new TqsActionbars);

    // Add-ins compiled into the program are listed in this container. It is activated at once but
    // not installed, since it has no add-ins yet; RegisterAutoRegistered installs them later.
    internalContainer_ = CreateInternalAddInContainer();
    addInContainers_->Add(internalContainer_, true, false);
}

// Resets the parts by hand, so they go in this order whatever the order of their declarations.
// Documents go first, while the managers and services are still there. After Shutdown,
// addInContainers_ is already nil here. Add-ins are not uninstalled by this code, which is why
// Shutdown has to come first.
TqsQ4XApplication::~TqsQ4XApplication() {
    TraceSection section("TqsQ4XApplication.Destroy");
    documents_.reset();
    registeringContainer_.reset();
    imageListSystem_.reset();
    actionbars_.reset();
    actionSystem_.reset();
    addInContainers_.reset();
    imageListManager_.reset();
    addInCategories_.reset();
    commandManager_.reset();
    commandCategories_.reset();
    docViewManager_.reset();
    eventServices_.reset();
    services_.reset();
    internalContainer_.reset();
}

// Sets both the plain object pointer and the interface pointer. TqsQ4XAddIn::SetInstalled asserts
// the first and passes the second to the add-in's hooks, so this call has to precede any install.
void SetTheQ4XApp(TqsQ4XApplication* application) {
    QS_ASSERT(application, kUnit);
    TheApplicationObject() = application;
    TheApplication() = IntfPtr<IqsQ4XApplication>(application);
}

// The caption, size, position and visibility methods all go through here, so a missing window
// fails the assertion instead of being dereferenced.
IqsMainWindow& TqsQ4XApplication::RequireMainWindow() {
    QS_ASSERT(mainWindow_, kUnit);
    return *mainWindow_;
}

void TqsQ4XApplication::RegisterAddIn(IqsAddInContainer* container, const TGUID& categoryGuid,
                                      IntfPtr<IInterface> addIn, bool install) {
    RegisterAddInEx(container, categoryGuid, std::move(addIn), install);
}

// Follows the chain from active container to active view to document, and gives nil as soon as one
// link is missing.
IntfPtr<IqsDocument> TqsQ4XApplication::GetActiveDocument() {
    IntfPtr<IqsDocumentView> view = GetActiveDocumentView();
    return view ? view->GetDocument() : nullptr;
}

IntfPtr<IqsDocumentView> TqsQ4XApplication::GetActiveDocumentView() {
    IntfPtr<IqsViewContainer> container = GetActiveViewContainer();
    return container ? container->GetActiveView() : nullptr;
}

std::string TqsQ4XApplication::GetMainWindowCaption() { return RequireMainWindow().GetCaption(); }
int TqsQ4XApplication::GetMainWindowHeight() { return RequireMainWindow().GetHeight(); }
int TqsQ4XApplication::GetMainWindowLeft() { return RequireMainWindow().GetLeft(); }
int TqsQ4XApplication::GetMainWindowTop() { return RequireMainWindow().GetTop(); }
bool TqsQ4XApplication::GetMainWindowVisible() { return RequireMainWindow().GetVisible(); }
int TqsQ4XApplication::GetMainWindowWidth() { return RequireMainWindow().GetWidth(); }
void TqsQ4XApplication::SetMainWindowCaption(const std::string& caption) { RequireMainWindow().SetCaption(caption); }
void TqsQ4XApplication::SetMainWindowHeight(int height) { RequireMainWindow().SetHeight(height); }
void TqsQ4XApplication::SetMainWindowLeft(int left) { RequireMainWindow().SetLeft(left); }
void TqsQ4XApplication::SetMainWindowTop(int top) { RequireMainWindow().SetTop(top); }
void TqsQ4XApplication::SetMainWindowVisible(bool visible) { RequireMainWindow().SetVisible(visible); }
void TqsQ4XApplication::SetMainWindowWidth(int width) { RequireMainWindow().SetWidth(width); }

// Gives an empty string when the program file cannot be determined; GetApplicationDirectory lets
// such an exception through.
std::string TqsQ4XApplication::GetExeName() {
    try {
        return ProgramFile();
    } catch (const Exception&) {
        return {};
    }
}

std::string TqsQ4XApplication::GetApplicationDirectory() { return ProgramDirectory(); }

// Throws before the counter can overflow, as signed overflow is undefined behavior. The highest ID
// given out is therefore INT32_MAX - 1, or 2147483646.
int TqsQ4XApplication::GetNextID() {
    if (nextID_ == INT32_MAX) throw Exception("Integer overflow");
    return nextID_++;
}

// Nil means no such view, but also that the view manager does not exist, as before Initialize.
IntfPtr<IqsView> TqsQ4XApplication::FindViewByID(int id) {
    if (!docViewManager_) return nullptr;
    IntfPtr<IqsViewContainers> containers = docViewManager_->GetViewContainers();
    return containers ? containers->FindViewByID(id) : nullptr;
}

IntfPtr<IqsDocumentView> TqsQ4XApplication::FindDocumentView(const std::string& fileName, IqsAcceptFilter* filter) {
    if (!docViewManager_) return nullptr;
    IntfPtr<IqsViewContainers> containers = docViewManager_->GetViewContainers();
    return containers ? containers->FindDocumentView(fileName, filter) : nullptr;
}

bool TqsQ4XApplication::IsDocumentOpen(const std::string& fileName, IqsAcceptFilter* filter) {
    return static_cast<bool>(FindDocumentView(fileName, filter));
}

// An open document is only brought to the front, so the same file does not get a second view.
// Otherwise it is opened and its view looked up again, because Open tells only whether it
// succeeded. The result is nil when opening fails or when no view turns up afterwards; the second
// case is reported as a bug.
IntfPtr<IqsDocumentView> TqsQ4XApplication::OpenOrActivateDocument(const std::string& fileName) {
    TraceSection section("OpenOrActivateDocument: " + fileName);
    IntfPtr<IqsDocumentView> view = FindDocumentView(fileName, nullptr);
    if (view) {
        SetActiveDocumentView(view);
        return view;
    }
    if (documents_->Open(fileName, nullptr)) {
        view = FindDocumentView(fileName, nullptr);
        if (!view)
            ReportBug("Was able to open document, but wasn't able to find the Editor for it afterwards",
                      ClassName() + "OpenOrActivateDocument.");
    }
    return view;
}

void TqsQ4XApplication::SetActiveDocumentView(IntfPtr<IqsDocumentView> view) {
    TraceSection section("SetActiveDocumentView");
    // A nil view is ignored, and a view that is already active is not activated again.
    if (view && !(view == GetActiveDocumentView())) docViewManager_->View_Activate(view.get());
}

void TqsQ4XApplication::LoadAddInsFromDirectory(const std::string& directory, bool activate, bool install) {
    TStringList files;
    ListFileNamesByMask(directory, "*.so", true, true, true, &files);
    for (const std::string& file : files) addInContainers_->CreateContainer(file, activate, install);
}

// Lists the add-in in the internal container and returns its wrapper, on which the caller can call
// SetInstalled.
IntfPtr<IqsAddIn> TqsQ4XApplication::RegisterInternalAddIn(const TGUID& categoryGuid, IntfPtr<IInterface> addIn) {
    QS_ASSERT(addIn, kUnit);
    QS_ASSERT(internalContainer_, kUnit);
    // While this is set, a nested registration that names no container also lands in the internal
    // one.
    registeringContainer_ = internalContainer_;
    // Empties the field on every way out, also when registering throws. Otherwise a later
    // registration without a container would be added to the internal one instead of failing the
    // assertion.
    struct Clear {
        IntfPtr<IqsAddInContainer>& field;
        ~Clear() { field.reset(); }
    } clear{registeringContainer_};
    return RegisterAddInEx(internalContainer_.get(), categoryGuid, std::move(addIn), true);
}

// Wraps the add-in and appends it to the list of the container it belongs to. The wrapper is not
// installed here.
IntfPtr<IqsAddIn> TqsQ4XApplication::RegisterAddInEx(IInterface* container, const TGUID& categoryGuid,
                                                     IntfPtr<IInterface> addIn, bool) {
    // A library's add-ins name no container: theirs is the one registering now.
    if (!container) container = registeringContainer_.get();
    QS_ASSERT(container && addIn, kUnit);
    IntfPtr<IqsAddIn> wrapper(new TqsQ4XAddIn(addIn, categoryGuid));
    // The caller may pass the container object itself or only its implementation. An
    // implementation has no add-in list of its own, so its container is looked up by GUID, which
    // works only when that container is already in addInContainers_.
    IntfPtr<IqsAddInContainer> containerWrapper = Supports<IqsAddInContainer>(container);
    if (!containerWrapper) {
        if (auto* implementation = dynamic_cast<IqsAddInContainer_Imp*>(container))
            containerWrapper = addInContainers_->FindByGUID(implementation->GetGUID());
    }
    // Without a container the wrapper would be in no list, and neither InstallAll nor Shutdown
    // would reach it.
    if (!containerWrapper) RaiseInternalError("Unable to get AddInContainerWrapper", "TqsQ4XApplication.RegisterAddInEx");
    containerWrapper->GetAddIns()->Add(wrapper);
    return wrapper;
}

// RegisterAll has to come first, because InstallAll only covers the wrappers that are already in
// the internal container's list.
void TqsQ4XApplication::RegisterAutoRegistered(bool install) {
    QS_ASSERT(internalContainer_, kUnit);
    AutoRegService().RegisterAll(this, internalContainer_.get());
    if (install) internalContainer_->GetAddIns()->InstallAll();
}

// Can be called repeatedly for the same GUID. A category that already has a name is returned as it
// is, and the new name and description are ignored; one with an empty name is completed. An
// unknown GUID gets a new category. For example, a second call for kMiscAddInsCategory with
// another name still returns "Misc. AddIns".
IntfPtr<IqsAddInCategory> TqsQ4XApplication::RegisterAddInCategory(const TGUID& guid, const std::string& name,
                                                                   const std::string& description) {
    IntfPtr<IqsAddInCategory> found = addInCategories_->FindByGUID(guid);
    if (found && !found->GetName().empty()) return found;
    // SetName and SetDescription exist only on TqsQ4XAddInCategory, not as overrides of the
    // interface, so a found category of another class ends in the assertion below.
    IntfPtr<TqsQ4XAddInCategory> category =
        found ? IntfPtr<TqsQ4XAddInCategory>(dynamic_cast<TqsQ4XAddInCategory*>(found.get()))
              : IntfPtr<TqsQ4XAddInCategory>(new TqsQ4XAddInCategory(guid));
    QS_ASSERT(category, kUnit);
    category->SetName(name);
    category->SetDescription(description);
    // A found category is already listed; adding it again would make AddCategory report a
    // duplicate.
    if (!found) addInCategories_->AddCategory(category);
    return category;
}

IntfPtr<IqsDocument> TqsQ4XApplication::CreateDocument() { return IntfPtr<IqsDocument>(new TqsQ4XDocument); }

IntfPtr<IqsViews> TqsQ4XApplication::CreateViews() { return IntfPtr<IqsViews>(new TqsQ4XViews); }

// Tells the user and returns; nothing is thrown, so the caller has to go on with a sensible result
// of its own.
void TqsQ4XApplication::ReportBug(const std::string& message, const std::string& context) {
    UIHost().MessageBox(DialogKind::Error,
                        "The application contains a bug: " + std::string(kCrLf2) + message + kCrLf2 + "Context: " +
                            context + kCrLf2 +
                            "Please drop us a bug report unless there is evidence that we know about this bug.",
                        DialogButtons::Ok);
}

void TqsQ4XApplication::ReportAddInBug(IqsComponent* component, const std::string& message,
                                       const std::string& context) {
    // Used when the caller cannot name the component; with a nil component the caption and vendor
    // are not available.
    std::string culprit = "An AddIn or AddInContainer";
    if (component) {
        culprit = std::string(SupportsInterface<IqsAddInContainer>(component) ? "AddInContainer" : "AddIn") + " " +
                  QuotedStr(component->GetCaption()) + " from " + QuotedStr(component->GetVendor());
    }
    UIHost().MessageBox(DialogKind::Error,
                        culprit + " did something terribly wrong (bug): " + kCrLf2 + message + kCrLf2 + "Context: " +
                            context + kCrLf2 + "Please send an email to the guilty part.",
                        DialogButtons::Ok);
}

// Has to run after Initialize and only once, since it releases addInContainers_ and asserts it at
// the start.
void TqsQ4XApplication::Shutdown() {
    QS_ASSERT(addInContainers_, kUnit);
    // Uninstalling comes before any release because each wrapper still needs the application's
    // categories to take itself out of them, and its add-in must still be alive for the Uninstall
    // hook.
    for (int i = 0; i < addInContainers_->GetCount(); ++i) addInContainers_->GetItem(i)->GetAddIns()->UninstallAll();
    registeringContainer_.reset();
    addInContainers_.reset();
}

// The container and its implementation are separate objects: the container keeps the list of
// add-ins, while the implementation is what an add-in library would supply and does nothing here.
IntfPtr<IqsAddInContainer> TqsQ4XApplication::CreateInternalAddInContainer() {
    return IntfPtr<IqsAddInContainer>(new TqsQ4XInternalAddInContainer(CreateApplicationAddInContainer()));
}

IntfPtr<IqsAddInContainer_Imp> TqsQ4XApplication::CreateApplicationAddInContainer() {
    return IntfPtr<IqsAddInContainer_Imp>(new TqsApplicationAddInContainer_Imp);
}

IntfPtr<IqsServices> TqsQ4XApplication::CreateServices() { return IntfPtr<IqsServices>(new TqsServices); }

// Finds the name after DOCTYPE, in any letter case, within the first two lines. With an XML
// declaration on line one and <!DOCTYPE note> on line two, the result is "note", as '>' is not a
// name character. A DOCTYPE that starts on line three is not seen. A missing file throws
// EFileError.
std::string TqsQ4XApplication::GetDocType(const std::string& fileName) {
    if (!FileExists(fileName)) throw EFileError("File not found:\r\n\r\n" + fileName);
    std::string head;
    // The lines are joined without a separator, so a name that starts on the second line directly
    // follows the keyword and is still found.
    for (const std::string& line : FirstLines(ReadFileBytes(fileName), 2)) head += line;
    const std::string afterDocType = TextAfterIgnoreCase(head, "DOCTYPE");
    // Leading white space has to be skipped first: it is not in the name set, so the name would
    // otherwise come out empty.
    size_t start = 0;
    while (start < afterDocType.size() && IsWhiteSpaceChar(afterDocType[start])) ++start;
    // Built once, on the first call, and reused after that.
    static const TCharSet nameChars = DocTypeNameChars();
    return LeadingCharsInSet(std::string_view(afterDocType).substr(start), nameChars);
}

IntfPtr<IqsCommandCategory> TqsQ4XApplication::RegisterCommandCategory(int number, const std::string& name,
                                                                       CommandInstallHandler handler,
                                                                       const std::string& description) {
    IntfPtr<IqsCommandCategory> category(new TqsQ4XCommandCategory(number, name, description, std::move(handler)));
    commandCategories_->Add(category);
    return category;
}

// The control is passed on as a plain pointer, so this method takes no ownership of it.
IntfPtr<IqsImageList> TqsQ4XApplication::RegisterImageList(int number, const std::string& name,
                                                           ImageListControl* control,
                                                           const std::string& description) {
    IntfPtr<IqsImageList> list(new TqsQ4XImageList(number, name, control, description));
    QS_ASSERT(imageLists_, kUnit);
    imageLists_->Add(list);
    return list;
}

// Initialize does not call this; it has to run after it, because eventServices_ is created there.
void TqsQ4XApplication::RegisterStandardEventCategories() {
    eventServices_->RegisterEventCategory(1, "Active Document Switched", "Fires when another Document becomes Active.");
    eventServices_->RegisterEventCategory(
        2, "Document Modified Status switch",
        "Fires when a Document switches status from Modified to not Modified (or vice versa)");
}

// Called by TqsQ4XAddIn::SetInstalled before the add-in's Install hook.
void TqsQ4XApplication::MergeImageListsOf(IqsComponent* component) {
    QS_ASSERT(component, kUnit);
    // SetCurrentComponent and MergeComponent are called on the concrete class, so the object
    // behind the interface is needed. An image list manager of another class fails the assertion.
    auto* manager = dynamic_cast<TqsQ4XImageListManager*>(MustGetObjectOfInterface(imageListManager_.get()));
    QS_ASSERT(manager, kUnit);
    manager->SetCurrentComponent(component);
    // Resets the current component even when merging throws, so later work in the manager is not
    // credited to this one. It resets to nil and not to the previous component, so these calls are
    // not meant to be nested.
    struct Clear {
        TqsQ4XImageListManager* manager;
        ~Clear() { manager->SetCurrentComponent(nullptr); }
    } clear{manager};
    manager->MergeComponent(component);
}

}  // namespace vessaro
