#pragma once
// A component's caption given with its registration, as the registration's
// info: the registry shows it (the explorer's groups, the viewers) where
// the component's name, an identifier, would show otherwise.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IQ4XComponentCaption : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{6F2A4C1E-93B7-4D58-A2E0-7C5B1D3E9F04}");
    virtual std::string GetCaption() = 0;
};

// The info to register a component with so that it bears this caption.
IntfPtr<IInterface> ComponentCaption(const std::string& caption);

}  // namespace vessaro
