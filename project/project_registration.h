#pragma once
// The registrations of the help project and build engine subsystem: the
// loaders of ".BuildVariables", ".BuildTasks", ".outputformats" and
// ".OutputEngines" resource files, the standard output engines and the build
// engine's "Standard" services.

#include "framework/components/component_factory.h"

namespace vessaro {

void RegisterProjectComponents(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
