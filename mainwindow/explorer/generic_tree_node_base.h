#pragma once
// What every visual-node wrapper of a generic tree holds: its info node and
// its tree. DeepRelease drops both, which breaks the cycle between the info
// node and its wrapper when the visual node goes away. Also the list of
// generic trees.

#include <vector>

#include "framework/actions/generic_trees.h"

namespace vessaro {

class TqsGenericTreeNodeBase : public TInterfacedObject, public virtual IqsGenericTreeNode {
public:
    // Both are asserted present.
    TqsGenericTreeNodeBase(IntfPtr<IqsWriteableInfoNode> infoNode, IntfPtr<IqsGenericTree> tree);
    void DeepRelease() override;
    IntfPtr<IqsWriteableInfoNode> GetInfoNode() override { return infoNode_; }
    IqsGenericTree* GetTree() override { return tree_.get(); }

    // Searches the children in order; the wrappers of visual nodes first
    // test themselves.
    IntfPtr<IqsGenericTreeNode> FindInChildren(IqsWriteableInfoNodeClass* nodeClass);

protected:
    IntfPtr<IqsWriteableInfoNode> infoNode_;
    IntfPtr<IqsGenericTree> tree_;
};

class TqsGenericTrees final : public TInterfacedObject, public virtual IqsGenericTrees {
public:
    void Add(IntfPtr<IqsGenericTree> tree) override { items_.push_back(std::move(tree)); }
    IntfPtr<IqsGenericTree> GetItem(int index) override;
    int GetCount() override { return static_cast<int>(items_.size()); }

private:
    std::vector<IntfPtr<IqsGenericTree>> items_;
};

}  // namespace vessaro
