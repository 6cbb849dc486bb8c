#pragma once
// Which typed properties a node of the explorer shows in the generic
// editor: the global settings of its class for a node of the global
// configuration, the project's of its class, an output's engine settings,
// or the node's own set made once from its class's property definition.

#include "framework/properties/property_interfaces.h"

namespace vessaro {

class TQ4RPropertiesForInfoNodeProvider final : public TInterfacedObject,
                                                public virtual IQ4XPropertiesForInfoNodeProvider {
public:
    // A node no rule covers raises "Properties not supported on node: "
    // and the class's text.
    IntfPtr<IQ4XTypedProperties> GetPropertiesForInfoNode(IqsInfoNode* node) override;
};

// Gives the program's property system the provider.
void InstallPropertiesForInfoNodeProvider();

}  // namespace vessaro
