#pragma once
// The registrations of the editors subsystem: the document editors' add-ins,
// text editors first, then the XML editor, as they land.

#include "framework/components/component_factory.h"

namespace vessaro {

// Puts the editors' components into the factory. Called once by the
// program's start-up, after the main window's.
void RegisterEditorsComponents(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
