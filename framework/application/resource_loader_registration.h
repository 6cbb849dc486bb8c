#pragma once
// Registers the package loaders and the resource loaders of the framework
// (schemas, schema documentation, image lists, actions, components, mini
// tools) and the places of the loaders that later subsystems fill in. The
// build engine registers the loaders of build variables and build tasks
// itself, the object model that of ObjectModel files.

#include "framework/components/component_factory.h"

namespace vessaro {

void RegisterResourceLoaders(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
