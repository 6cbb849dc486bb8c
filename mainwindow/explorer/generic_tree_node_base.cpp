// The common part of the wrappers of generic trees, and the list of trees.

#include "mainwindow/explorer/generic_tree_node_base.h"

#include <string>

#include "foundation/base/errors.h"

namespace vessaro {

// Gives the wrappers of a generic tree their shared state and depth-first search, and the list of
// trees its checked access by index.
TqsGenericTreeNodeBase::TqsGenericTreeNodeBase(IntfPtr<IqsWriteableInfoNode> infoNode, IntfPtr<IqsGenericTree> tree)
    : infoNode_(std::move(infoNode)), tree_(std::move(tree)) {
    QS_ASSERT(infoNode_ && tree_, "QS_Q4XInfoNodeSystem_GenericTree");
}

void TqsGenericTreeNodeBase::DeepRelease() {
    infoNode_.reset();
    tree_.reset();
}

IntfPtr<IqsGenericTreeNode> TqsGenericTreeNodeBase::FindInChildren(IqsWriteableInfoNodeClass* nodeClass) {
    QS_ASSERT(nodeClass, "QS_Q4XInfoNodeSystem_GenericTree");
    // The whole subtree of one child is searched before the next child, so the first match in tree
    // order wins.
    for (int i = 0; i < GetChildCount(); ++i)
        if (IntfPtr<IqsGenericTreeNode> found = GetChild(i)->FindByNodeClass(nodeClass)) return found;
    return nullptr;
}

IntfPtr<IqsGenericTree> TqsGenericTrees::GetItem(int index) {
    // With two trees, 0 and 1 are valid; -1 and 2 throw.
    if (index < 0 || index >= GetCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)];
}

}  // namespace vessaro
