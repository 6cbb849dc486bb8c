#pragma once
// The framework's registrations into the standard component factory.

#include "framework/components/component_factory.h"

namespace vessaro {

void RegisterFrameworkComponents(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
