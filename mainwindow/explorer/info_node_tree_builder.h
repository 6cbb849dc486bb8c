#pragma once
// The tree builder: turns a tree definition into info nodes and visual nodes
// below the root of a generic tree. A class of cardinality 1 gives one node
// per parent, one of cardinality -1 the nodes its dynamic cardinality handler
// adds; every node's subtree is complete before its next sibling comes.

#include "framework/actions/generic_trees.h"

namespace vessaro {

class TqsInfoNodeTreeBuilder : public TInterfacedObject,
                               public virtual IqsInfoNodeTreeBuilder,
                               public virtual IqsInfoNodeAdder {
public:
    void RebuildSubTree(IqsWriteableInfoNode* node) override;
    void BuildTree(IqsGenericTree* tree) override;
    // A dynamic node: its text comes from the class's text provider when the
    // class has no Text.
    IntfPtr<IqsWriteableInfoNode> AddNode(IqsWriteableInfoNode* parent, IqsWriteableInfoNodeClass* nodeClass,
                                          TObject* dataObject, IntfPtr<IInterface> context) override;

protected:
    // Asserts the node, its class and the class's runtime info.
    virtual void CheckNode(IqsWriteableInfoNode* node);
    virtual IntfPtr<IqsWriteableInfoNode> CreateNode(IqsWriteableInfoNodeClass* nodeClass);

private:
    void BuildSubTree(IqsWriteableInfoNode* node);
    // "Bug in definition of nodeclass: <ID>" for a cardinality other than 1 and -1.
    void InnerBuildSubTreesForNodeClass(IqsWriteableInfoNode* parent, IqsWriteableInfoNodeClass* nodeClass);
};

}  // namespace vessaro
