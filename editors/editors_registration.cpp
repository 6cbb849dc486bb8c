// The editors subsystem's registrations, in the order users see them.

#include "editors/editors_registration.h"

#include "editors/schemas/script_addins.h"

namespace vessaro {

void RegisterEditorsComponents(IQ4XStandardComponentFactory& factory) {
    // The text editors' add-ins register here before the XML editor's as
    // they land; the memo itself is no component. First the colouring
    // scripts: the provider service and the language scripts' add-ins.
    (void)factory;
    QueueSyntaxMemoScripts();
}

}  // namespace vessaro
