/*
 * Tells interfaces apart by the address of their whole object, and searches a list from the front
 * with that test.
 */
#include "foundation/base/interface_list.h"

#include "foundation/base/errors.h"

namespace vessaro {

bool SameInterfaceObject(IInterface* a, IInterface* b) {
    // The most-derived object stands for the object's identity.
    const void* objectA = a ? dynamic_cast<const void*>(a) : nullptr;
    const void* objectB = b ? dynamic_cast<const void*>(b) : nullptr;
    return objectA == objectB;
}

int IndexOfInterface(const TInterfaceList* list, IInterface* item) {
    // As item is not null here, an empty slot in the list never matches it.
    QS_ASSERT(list && item, "L1InterfaceUtils");
    for (size_t i = 0; i < list->size(); ++i)
        if (SameInterfaceObject((*list)[i].get(), item)) return static_cast<int>(i);
    return -1;
}

}  // namespace vessaro
