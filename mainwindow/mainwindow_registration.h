#pragma once
// The registrations of the main window subsystem: its actions and the
// components its windows offer to the rest of the program.

#include "framework/components/component_factory.h"

namespace vessaro {

// Puts the main window's components into the factory. Called once by the
// program's start-up, after the output subsystem and before the editors.
void RegisterMainWindowComponents(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
