/*
 * Holds one process-wide schemas pointer, null until a caller sets it.
 */
#include "framework/info_node_trees.h"

namespace vessaro {

IntfPtr<IqsInfoNodeTreeSchemas>& MiniToolTreeSchemas() {
    static IntfPtr<IqsInfoNodeTreeSchemas> schemas;
    return schemas;
}

}  // namespace vessaro
