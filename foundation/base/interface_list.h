#pragma once
// Lists of counted interfaces, identity of interface objects, and the base
// class of the framework's interface collections.

#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

using TInterfaceList = std::vector<IntfPtr<IInterface>>;

// Both interfaces belong to the same object.
bool SameInterfaceObject(IInterface* a, IInterface* b);

// First index whose item is the same object as the interface, -1 when absent.
int IndexOfInterface(const TInterfaceList* list, IInterface* item);

class TqsCollectionBase : public TInterfacedObject {
public:
    int GetCount() const { return static_cast<int>(Items.size()); }

protected:
    TInterfaceList Items;
};

}  // namespace vessaro
