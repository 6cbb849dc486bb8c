#pragma once
// The explorer's part of the program's start-up: the "NodeSet" resource
// loader and the info-node system with the explorer's tree builder and
// node-set reader.

#include "framework/components/component_factory.h"

namespace vessaro {

// Registers the "NodeSet" loader (priority 112) in "ResourceLoaders".
void RegisterExplorerComponents(IQ4XStandardComponentFactory& factory);
// Makes the program's info-node system when there is none yet; before any
// package loads.
void InstallExplorerInfoNodeSystem();

}  // namespace vessaro
