// Info nodes and their searches.

#include "framework/actions/info_nodes.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_Q4XInfoNodeSystem_Imp";
}  // namespace

// Takes over the caller's reference; the node has no tree node yet, so searches find nothing until
// SetTreeNode is called.
TqsInfoNode::TqsInfoNode(IntfPtr<IqsWriteableInfoNodeClass> nodeClass) : nodeClass_(std::move(nodeClass)) {
    QS_ASSERT(nodeClass_, kUnit);
}

// The children first; without a match among them, each child's own subtree
// in order with one level less (depth 1 stops at the children, 0 or less
// never stops).
template <class Matches>
IntfPtr<IqsWriteableInfoNode> TqsInfoNode::FindChild(const Matches& matches, int depth) {
    if (!treeNode_) return nullptr;
    const int count = treeNode_->GetChildCount();
    for (int i = 0; i < count; ++i) {
        const IntfPtr<IqsWriteableInfoNode> child = treeNode_->GetChild(i)->GetInfoNode();
        QS_ASSERT(child, kUnit);
        if (matches(*child)) return child;
    }
    // With depth 2 the children are compared here and the recursive calls get depth 1, so they
    // stop after the grandchildren. Depth 0 passes on -1, then -2, and so never meets this test.
    if (depth == 1) return nullptr;
    for (int i = 0; i < count; ++i) {
        const IntfPtr<IqsWriteableInfoNode> child = treeNode_->GetChild(i)->GetInfoNode();
        // FindChild is not part of the interface, so the search can only descend through nodes of
        // this class. A child of another implementation was still compared in the first loop, but
        // its subtree is skipped.
        TqsInfoNode* inner = dynamic_cast<TqsInfoNode*>(child.get());
        if (!inner) continue;
        if (IntfPtr<IqsWriteableInfoNode> found = inner->FindChild(matches, depth - 1)) return found;
    }
    return nullptr;
}

IntfPtr<IqsWriteableInfoNode> TqsInfoNode::FindChildByDataObject(TObject* object, int depth) {
    // Compares addresses; a null object matches the first node that has no data object.
    return FindChild([object](IqsWriteableInfoNode& node) { return node.GetDataObject() == object; }, depth);
}

IntfPtr<IqsWriteableInfoNode> TqsInfoNode::FindChildByContext(IInterface* context, int depth) {
    // Nil is the default context, so searching for it would match the first node that was given
    // none.
    QS_ASSERT(context, kUnit);
    return FindChild([context](IqsWriteableInfoNode& node) { return node.GetContext().get() == context; }, depth);
}

void TqsInfoNode::Rebuild() {
    QS_ASSERT(nodeClass_, kUnit);
    IqsInfoNodeSystem* system = nodeClass_->GetInfoNodeSystem();
    QS_ASSERT(system, kUnit);
    const IntfPtr<IqsInfoNodeTreeBuilder> builder = system->GetTreeBuilder();
    // A system may be installed without a builder; adding classes works then, but rebuilding needs
    // one.
    QS_ASSERT(builder, kUnit);
    builder->RebuildSubTree(this);
}

}  // namespace vessaro
