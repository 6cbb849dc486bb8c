/*
 * Fills argument objects for runs started from a tree node and converts the source node to and
 * from the plain interface it is stored as.
 */
#include "framework/actions/actions_args.h"

#include "foundation/base/errors.h"
#include "framework/actions/generic_trees.h"
#include "framework/actions/info_node_trees.h"

namespace vessaro {

TQ4XActionArgs::TQ4XActionArgs(IntfPtr<IQ4XActionInfo> source) : source_(std::move(source)) {
    QS_ASSERT(source_, "Q4X_Actions_Host_Imp");
}

IntfPtr<IqsGenericTreeNode> TqsActionArgs::GetSourceNode() {
    return IntfPtr<IqsGenericTreeNode>(dynamic_cast<IqsGenericTreeNode*>(sourceNode_.get()));
}

void TqsActionArgs::SetSourceNode(IntfPtr<IqsGenericTreeNode> node) {
    sourceNode_ = IntfPtr<IInterface>(node.get());
}

IntfPtr<TqsActionArgs> MakeTreeNodeActionArgs(IntfPtr<IqsGenericTreeNode> node) {
    IntfPtr<TqsActionArgs> args(new TqsActionArgs);
    // Without a node the caller still gets an argument object, with everything at its start value.
    if (!node) return args;
    if (const IntfPtr<IqsWriteableInfoNode> info = node->GetInfoNode()) {
        args->SetContext(info->GetContext());
        args->SetDataObject(info->GetDataObject());
    }
    // Comes last because the move empties node, which is read above.
    args->SetSourceNode(std::move(node));
    return args;
}

}  // namespace vessaro
