// The explorer's services: the action-args factory and "GotoProjectNode".

#include "mainwindow/explorer/explorer_services.h"

#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "framework/actions/actions_args.h"
#include "framework/components/component_caption.h"
#include "mainwindow/explorer/project_explorer.h"

namespace vessaro {

// Connects actions to the program's explorer. Both classes fetch it through TheConfigEditor at
// each call instead of storing it, so they can be registered before one exists. CreateArgs also
// works without an explorer, while the goto action asserts that there is one.
IntfPtr<IQ4XActionArgs> TQ4XActionArgsFactory::CreateArgs(IQ4XActionInfo* actionInfo) {
    const IntfPtr<TQ4XActionArgs> args = MakeInterface<TQ4XActionArgs>(IntfPtr<IQ4XActionInfo>(actionInfo));
    // Without an explorer (batch runs, tools) the arguments carry no node.
    ProjectExplorer* explorer = TheConfigEditor();
    if (!explorer) return args;
    // The node's typed properties travel with the node.
    if (IqsWriteableInfoNode* node = explorer->GetCurrentNode()) args->SetInfoNode(IntfPtr<IqsInfoNode>(node));
    // Node and project are set independently: with a project open but no current node, the
    // arguments carry the project alone.
    if (const IntfPtr<IInterface> project = explorer->Project()) args->SetProject(project);
    return args;
}

void TL0SimpleAction_GotoProjectNode::Execute(IQ4XComponent*) {
    ProjectExplorer* explorer = TheConfigEditor();
    QS_ASSERT(explorer, "U_Debug_GotoProjectNodeAction");
    // The same string is the suggested answer and the result: confirmed unchanged it leads to
    // "Outputs", and a cancelled box goes nowhere.
    std::string id = "Outputs";
    if (UIHost().InputBox("Goto ProjectNode", "", id)) explorer->GotoProjectNode(id);
}

void RegisterProjectExplorerComponents(IQ4XStandardComponentFactory& factory) {
    factory.RegisterInstanceWithInfo("Services", "Q4XActionArgsFactory",
                                     IntfPtr<IInterface>(new TQ4XActionArgsFactory),
                                     "IQ4XActionArgsFactory implementation. Creates instances of IQ4XActionArgs. ", "",
                                     nullptr);
    factory.RegisterInstanceWithInfo(kDebugSimpleActionsCategory, "GotoProjectNode",
                                     IntfPtr<IInterface>(new TL0SimpleAction_GotoProjectNode), "", "",
                                     ComponentCaption("Go to Project Node..."));
}

}  // namespace vessaro
