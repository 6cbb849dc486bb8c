/*
 * Gives the list base its bounds-checked entry access and the deep release that runs through the
 * entries before emptying the list.
 */
#include "framework/components/list_base.h"

#include "foundation/base/errors.h"

namespace vessaro {

void TQ4XListBase::DeepRelease() {
    // Entries may drop references to this list while they release.
    const TInterfaceList entries = Items;
    for (const IntfPtr<IInterface>& entry : entries)
        if (auto* releaseable = dynamic_cast<IQ4XDeepReleaseable*>(entry.get())) releaseable->DeepRelease();
    Clear();
}

IInterface* TQ4XListBase::EntryAt(int index) const {
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // number.
    if (index < 0 || static_cast<size_t>(index) >= Items.size())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return Items[static_cast<size_t>(index)].get();
}

// 256 gives "0" and -1 gives "255".
std::string ByteToStr(int n) { return std::to_string(n & 0xFF); }

}  // namespace vessaro
