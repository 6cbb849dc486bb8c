// The program's info-node system, its after-load hook and the mini tools'
// tree definitions.

#include "framework/actions/info_node_trees.h"

#include "framework/actions/info_node_system.h"

namespace vessaro {

IntfPtr<IqsInfoNodeSystem>& TheInfoNodeSystem() {
    static IntfPtr<IqsInfoNodeSystem> system;
    return system;
}

void InstallInfoNodeSystem(IntfPtr<IqsInfoNodeTreeBuilder> builder, IntfPtr<IqsNodeSetReader> reader) {
    if (!TheInfoNodeSystem()) new TqsInfoNodeSystem(std::move(builder), std::move(reader));
}

AfterNodeSetLoadProc& AfterNodeSetLoadHook() {
    static AfterNodeSetLoadProc hook = nullptr;
    return hook;
}

IntfPtr<IqsInfoNodeTreeSchemas>& MiniToolTreeSchemas() {
    static IntfPtr<IqsInfoNodeTreeSchemas> schemas;
    return schemas;
}

}  // namespace vessaro
