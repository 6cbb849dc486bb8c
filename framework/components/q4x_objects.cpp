/*
 * Holds the process-wide application references and supplies the entry access of collections and
 * the step from an interface to its implementing object. All the globals live in one struct
 * reached through Globals(), and objects report the application kept there as their parent.
 */
#include "framework/components/q4x_objects.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_Q4XApplication_Imp";

// object is a plain pointer that keeps nothing alive, so it has to be reset together with the two
// counted references.
struct ApplicationGlobals {
    IntfPtr<IqsQ4XApplication> q4xApp;
    IntfPtr<IqsQ4XApplication> application;
    TqsQ4XApplication* object = nullptr;
};

// Built at the first call, so it is ready even for code that runs during static initialisation.
ApplicationGlobals& Globals() {
    static ApplicationGlobals globals;
    return globals;
}

}  // namespace

IntfPtr<IqsQ4XApplication>& TheQ4XApp() { return Globals().q4xApp; }
IntfPtr<IqsQ4XApplication>& TheApplication() { return Globals().application; }
TqsQ4XApplication*& TheApplicationObject() { return Globals().object; }

void ClearTheQ4XApp() {
    // Taken out first: releasing may free the application, which looks at them.
    IntfPtr<IqsQ4XApplication> application = std::move(Globals().application);
    IntfPtr<IqsQ4XApplication> q4xApp = std::move(Globals().q4xApp);
    // The locals are released at the closing brace, q4xApp before application, when object is
    // already null.
    Globals().object = nullptr;
}

IntfPtr<IInterface> TqsQ4XObject::GetParent() { return IntfPtr<IInterface>(TheApplication().get()); }

IInterface* TqsQ4XCollection::EntryAt(int index) const {
    if (index < 0 || index >= static_cast<int>(Items.size()))
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return Items[static_cast<size_t>(index)].get();
}

// Drops one entry at most; an item that isn't in the list changes nothing.
void TqsQ4XCollection::RemoveFirst(IInterface* item) {
    const int index = IndexOfInterface(&Items, item);
    if (index >= 0) Items.erase(Items.begin() + index);
}

TInterfacedObject* GetObjectOfInterface(IInterface* intf) {
    QS_ASSERT(intf, kUnit);
    auto* implementing = dynamic_cast<IqsImplementingObject*>(intf);
    // The result is a plain pointer, so the caller must keep the interface referenced while using
    // it.
    return implementing ? implementing->GetObject() : nullptr;
}

TInterfacedObject* MustGetObjectOfInterface(IInterface* intf) {
    TInterfacedObject* object = GetObjectOfInterface(intf);
    if (!object) throw Exception("Unable to get object from interface (L1Interface_MustGetObject)");
    return object;
}

bool IsAddInContainer(IInterface* intf) {
    QS_ASSERT(intf, kUnit);
    return SupportsInterface<IqsAddInContainer>(intf);
}

}  // namespace vessaro
