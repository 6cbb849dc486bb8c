// The editors subsystem's registrations, in the order users see them.

#include "editors/editors_registration.h"

namespace vessaro {

void RegisterEditorsComponents(IQ4XStandardComponentFactory& factory) {
    // The text editors' add-ins register here before the XML editor's as
    // they land; the memo itself is no component.
    (void)factory;
}

}  // namespace vessaro
