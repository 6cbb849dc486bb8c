#include "framework/actions/info_node_trees.h"

#include "framework/actions/info_node_classes.h"

namespace vessaro {

IntfPtr<IqsInfoNodeSystem>& TheInfoNodeSystem() {
    static IntfPtr<IqsInfoNodeSystem> system;
    return system;
}

void InstallInfoNodeSystem() {
    if (!TheInfoNodeSystem()) TheInfoNodeSystem() = IntfPtr<IqsInfoNodeSystem>(new TqsInfoNodeSystem);
}

IntfPtr<IqsInfoNodeTreeSchemas>& MiniToolTreeSchemas() {
    static IntfPtr<IqsInfoNodeTreeSchemas> schemas;
    return schemas;
}

}  // namespace vessaro
