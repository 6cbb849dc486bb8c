/*
 * Loads add-in libraries through a replaceable loader and takes their containers from a file name
 * to registered and active add-ins. SetActive calls Load when the container has not been loaded;
 * Load obtains the library handle and the implementation, then lets the implementation register
 * its add-ins with the application. The container list creates containers, can activate and
 * install them in the same call, and searches them by GUID. The installed loader and the
 * application's RegisteringContainer are shared by all containers, and the application object must
 * exist before one is activated.
 */
#include "framework/application/addin_containers.h"

#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "framework/application/addins.h"
#include "framework/application/application_object.h"
#include "framework/components/trace_section.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_Q4XApplication_Imp";

// Stands in while no loader is installed, so callers need no null check. Its null handle makes
// Load report that the file could not be loaded.
class RefusingLibraryLoader final : public IqsAddInLibraryLoader {
public:
    void* Load(const std::string&) override { return nullptr; }
    bool GetAddInContainer(void*, IntfPtr<IqsAddInContainer_Imp>&) override { return false; }
    void Unload(void*) override {}
};

IqsAddInLibraryLoader*& InstalledLoader() {
    static IqsAddInLibraryLoader* loader = nullptr;
    return loader;
}

// The installed loader is offered the text first; a message box appears only when it declines.
void ShowMessage(const std::string& text) {
    if (AddInLibraryLoader().TakeProblem(text)) return;
    UIHost().MessageBox(DialogKind::Error, text, DialogButtons::Ok);
}

}  // namespace

IqsAddInLibraryLoader& AddInLibraryLoader() {
    static RefusingLibraryLoader refusing;
    return InstalledLoader() ? *InstalledLoader() : refusing;
}

// The loader is not owned, and null brings the refusing one back. Containers unload through
// whichever loader is installed at that moment, so it must stay installed until those holding its
// handles are destroyed.
void SetAddInLibraryLoader(IqsAddInLibraryLoader* loader) { InstalledLoader() = loader; }

TqsApplicationAddInContainer_Imp::TqsApplicationAddInContainer_Imp() {
    TqsComponentBase::SetInfo(TGUID::Parse("{FC1BD479-C411-11D2-956F-0080ADC83DCD}"), "InternalAddIns",
                              "Application Internal AddIns", "", "Orvikdata AS");
}

TqsQ4XAddInContainer::TqsQ4XAddInContainer() : addIns_(new TqsQ4XAddIns(this)) {}

TqsQ4XAddInContainer::~TqsQ4XAddInContainer() {
    TraceSection section("TqsQ4XAddInContainer.Destroy");
    // The implementation and the add-ins go before the library is unloaded, because their code may
    // lie in it and releasing them afterwards would call into unmapped memory.
    implementation_.reset();
    addIns_.reset();
    if (library_) {
        TraceSection unloading("Unloading DLL");
        AddInLibraryLoader().Unload(library_);
    }
    library_ = nullptr;
}

IntfPtr<IInterface> TqsQ4XAddInContainer::GetParent() {
    IntfPtr<IqsQ4XApplication> app = TheApplication();
    return app ? IntfPtr<IInterface>(app->GetAddInContainers().get()) : nullptr;
}

TGUID TqsQ4XAddInContainer::GetGUID() {
    QS_ASSERT(implementation_, kUnit);
    return implementation_->GetGUID();
}

void TqsQ4XAddInContainer::SetInfo(const std::string& fileName, const std::string& caption, const std::string& name,
                                   const std::string& vendor) {
    fileName_ = fileName;
    caption_ = caption;
    name_ = name;
    vendor_ = vendor;
}

IntfPtr<IqsAddIn> TqsQ4XAddInContainer::FindAddIn(const TGUID& guid) {
    return addIns_ ? addIns_->FindByGUID(guid) : nullptr;
}

bool TqsQ4XAddInContainer::Load() {
    if (!implementation_) {
        IqsAddInLibraryLoader& loader = AddInLibraryLoader();
        // The handle survives a failed attempt: if the library loaded but gave no container, the
        // next try asks it again without loading it twice, and the destructor still unloads it.
        if (!library_) library_ = loader.Load(fileName_);
        if (!library_) {
            const std::string why = loader.LastError();
            ShowMessage("Unable to load AddIns from file: " + fileName_ + (why.empty() ? "" : "\n\n" + why));
        } else if (!loader.GetAddInContainer(library_, implementation_)) {
            ShowMessage("Unable to find registration function in AddIn: " + fileName_);
        }
    }
    if (!implementation_) return false;
    TqsQ4XApplication* app = TheApplicationObject();
    QS_ASSERT(app && TheApplication(), kUnit);
    // Set just around RegisterAddIns, so that code reached from there can tell which container is
    // registering.
    app->RegisteringContainer() = IntfPtr<IqsAddInContainer>(this);
    // Clears the field even when RegisterAddIns raises an exception. loaded_ then stays false, so
    // the next activation registers again with the implementation already held.
    struct Clear {
        IntfPtr<IqsAddInContainer>& field;
        ~Clear() { field.reset(); }
    } clear{app->RegisteringContainer()};
    implementation_->RegisterAddIns(TheApplication().get());
    loaded_ = true;
    return true;
}

void TqsQ4XAddInContainer::SetActive(bool active) {
    if (active == active_) return;
    // Deactivating leaves loaded_ set, so a later activation skips Load and does not register the
    // add-ins a second time.
    if (!active) {
        implementation_->Deactivate();
        active_ = false;
        return;
    }
    // A failed load has already shown its message, so the container simply stays inactive.
    if (!loaded_ && !Load()) return;
    QS_ASSERT(loaded_, kUnit);
    TqsQ4XApplication* app = TheApplicationObject();
    QS_ASSERT(app, kUnit);
    // Merged before Activate, which is handed the image list manager.
    app->MergeImageListsOf(this);
    QS_ASSERT(implementation_, kUnit);
    implementation_->Activate(app->GetImageListManager().get());
    active_ = true;
}

TqsQ4XInternalAddInContainer::TqsQ4XInternalAddInContainer(IntfPtr<IqsAddInContainer_Imp> implementation) {
    // With the implementation present from the start, Load skips the library part and only
    // registers, so the file name set below is a label and is not opened.
    implementation_ = std::move(implementation);
    SetInfo("..internal..", "Internal AddIns", "Internal", "Orvikdata AS");
}

IntfPtr<IqsAddInContainer> TqsQ4XAddInContainers::CreateContainer(const std::string& fileName, bool activate,
                                                                  bool install) {
    IntfPtr<TqsQ4XAddInContainer> container(new TqsQ4XAddInContainer);
    container->SetInfo(fileName, "", "", "");
    Add(container, activate, install);
    return container;
}

void TqsQ4XAddInContainers::Add(IntfPtr<IqsAddInContainer> container, bool activate, bool install) {
    QS_ASSERT(container, kUnit);
    // The container is listed before activation and remains listed if its library cannot be
    // loaded. Without activate, the install flag has no effect.
    Items.push_back(IntfPtr<IInterface>(container.get()));
    if (!activate) return;
    container->SetActive(true);
    if (install) container->GetAddIns()->InstallAll();
}

IntfPtr<IqsAddIn> TqsQ4XAddInContainers::FindAddIn(const TGUID& guid) {
    for (int i = 0; i < GetCount(); ++i) {
        if (IntfPtr<IqsAddIn> found = GetItem(i)->FindAddIn(guid)) return found;
    }
    return nullptr;
}

IntfPtr<IqsAddInContainer> TqsQ4XAddInContainers::FindByGUID(const TGUID& guid) {
    for (int i = 0; i < GetCount(); ++i) {
        IntfPtr<IqsAddInContainer> container = GetItem(i);
        // GetGUID asserts an implementation, so it is tested first; a container not yet loaded is
        // passed over and cannot be found by GUID.
        if (container->GetImplementation() && container->GetGUID() == guid) return container;
    }
    return nullptr;
}

}  // namespace vessaro
