#pragma once
// The explorer's services: the action-args factory
// "Services/Q4XActionArgsFactory", which fills the arguments from the
// explorer's current node and project, and the debug action
// "SimpleActions/Debug/GotoProjectNode".

#include "framework/actions/actions.h"
#include "framework/actions/simple_action.h"
#include "framework/components/component_factory.h"

namespace vessaro {

class TQ4XActionArgsFactory final : public TInterfacedObject, public virtual IQ4XActionArgsFactory {
public:
    // The current node and project of the program's explorer (TheConfigEditor), when there is one.
    IntfPtr<IQ4XActionArgs> CreateArgs(IQ4XActionInfo* actionInfo) override;
};

// Asks for a class ID ("Outputs" at first) and goes to that project node.
class TL0SimpleAction_GotoProjectNode final : public TInterfacedObject, public virtual IqsSimpleAction {
public:
    void Execute(IQ4XComponent* component) override;
};

void RegisterProjectExplorerComponents(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
