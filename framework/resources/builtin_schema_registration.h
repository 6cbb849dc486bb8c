#pragma once
// Registers the schemas defined in code ("QSHelpSource", "QSSchema") as
// components of "Q4RSchemas".

#include "framework/components/component_factory.h"

namespace vessaro {

void RegisterBuiltInSchemas(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
