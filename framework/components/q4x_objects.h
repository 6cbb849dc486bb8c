#pragma once
// Bases of the application object's parts, the globals through which they
// reach the application, and the routines that take an implementing object
// out of an interface.

#include "foundation/base/guid.h"
#include "foundation/base/interface_list.h"
#include "foundation/base/object.h"
#include "framework/components/application_interfaces.h"

namespace vessaro {

class TqsQ4XApplication;

// Set by the application object's constructor.
IntfPtr<IqsQ4XApplication>& TheQ4XApp();
// Set by SetTheQ4XApp; what the framework objects call back into.
IntfPtr<IqsQ4XApplication>& TheApplication();
// Not counted.
TqsQ4XApplication*& TheApplicationObject();
// Drops the three globals (program end, tests).
void ClearTheQ4XApp();

class TqsQ4XObject : public TInterfacedObject, public virtual IqsQ4XObject {
public:
    // The application unless the class says otherwise.
    IntfPtr<IInterface> GetParent() override;
    IntfPtr<IqsQ4XApplication> GetApplication() override { return TheApplication(); }
    IInterface* GetImplementor() override { return this; }
};

class TqsQ4XCollection : public TqsQ4XObject, public virtual IqsQ4XCollection {
public:
    int GetCount() override { return static_cast<int>(Items.size()); }

protected:
    // The entry at index as I; raises a list error when out of range.
    template <class I>
    IntfPtr<I> ItemAs(int index) const {
        return IntfPtr<I>(dynamic_cast<I*>(EntryAt(index)));
    }
    IInterface* EntryAt(int index) const;
    void RemoveFirst(IInterface* item);

    TInterfaceList Items;
};

// Hands out the object behind an interface.
class IqsImplementingObject : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{35DF40B5-BDBF-11D2-9565-0080ADC83DCD}");
    virtual TInterfacedObject* GetObject() = 0;
};

// Empty when the interface lacks IqsImplementingObject.
TInterfacedObject* GetObjectOfInterface(IInterface* intf);
// Raises "Unable to get object from interface (L1Interface_MustGetObject)".
TInterfacedObject* MustGetObjectOfInterface(IInterface* intf);
bool IsAddInContainer(IInterface* intf);

}  // namespace vessaro
