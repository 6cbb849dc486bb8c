#pragma once
// The info node: one node of a built tree, tied to its class, with the data
// object and context the builder and the handlers give it, and the searches
// through the nodes below it.

#include "framework/actions/generic_trees.h"
#include "framework/actions/info_node_trees.h"

namespace vessaro {

class TqsInfoNode final : public TInterfacedObject, public virtual IqsWriteableInfoNode {
public:
    // The class is asserted present.
    explicit TqsInfoNode(IntfPtr<IqsWriteableInfoNodeClass> nodeClass);

    IntfPtr<IqsInfoNodeClass> GetNodeClass() override { return nodeClass_; }
    IntfPtr<IqsWriteableInfoNodeClass> GetClass() override { return nodeClass_; }
    TObject* GetDataObject() override { return dataObject_; }
    void SetDataObject(TObject* object) override { dataObject_ = object; }
    IntfPtr<IInterface> GetContext() override { return context_; }
    void SetContext(IntfPtr<IInterface> context) override { context_ = std::move(context); }
    IntfPtr<IqsGenericTreeNode> GetTreeNode() override { return treeNode_; }
    void SetTreeNode(IntfPtr<IqsGenericTreeNode> node) override { treeNode_ = std::move(node); }
    IntfPtr<IqsWriteableInfoNode> FindChildByDataObject(TObject* object, int depth) override;
    IntfPtr<IqsWriteableInfoNode> FindChildByContext(IInterface* context, int depth) override;
    IntfPtr<IQ4XTypedProperties> GetProperties() override { return properties_; }
    void SetProperties(IntfPtr<IQ4XTypedProperties> properties) override { properties_ = std::move(properties); }
    void Rebuild() override;

private:
    template <class Matches>
    IntfPtr<IqsWriteableInfoNode> FindChild(const Matches& matches, int depth);

    IntfPtr<IqsGenericTreeNode> treeNode_;
    IntfPtr<IqsWriteableInfoNodeClass> nodeClass_;
    TObject* dataObject_ = nullptr;
    IntfPtr<IInterface> context_;
    IntfPtr<IQ4XTypedProperties> properties_;
};

}  // namespace vessaro
