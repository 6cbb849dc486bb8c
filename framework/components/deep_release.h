#pragma once
// Explicit release of reference cycles. Owners whose parts point back at them
// deep-release those parts before dropping them; ordinary reference counting
// then frees everything.

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IQ4XDeepReleaseable : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{8813EAD5-7F50-49D5-9FF7-7866A3A64F5B}");
    virtual void DeepRelease() = 0;
};

// Deep-releases the referenced object when it supports it, then drops the
// reference.
template <class T>
void DeepReleaseAndClear(IntfPtr<T>& reference) {
    if (!reference) return;
    IntfPtr<T> held = reference;
    if (auto* releaseable = dynamic_cast<IQ4XDeepReleaseable*>(held.get())) releaseable->DeepRelease();
    reference.reset();
}

}  // namespace vessaro
