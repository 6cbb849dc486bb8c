// Building and rebuilding the info nodes of a generic tree.

#include "mainwindow/explorer/info_node_tree_builder.h"

#include "foundation/base/errors.h"
#include "foundation/logging/trace.h"
#include "framework/actions/info_nodes.h"

namespace vessaro {

namespace {
// Turns the node classes of a tree definition into info nodes, each with a visual node under its
// parent's. BuildTree is a rebuild of the root node, and a rebuild deletes the visual children
// before BuildSubTree goes through the child classes. From there InnerBuildSubTreesForNodeClass
// creates a static node itself or hands over to a handler, which can call back into AddNode; both
// ways lead to BuildSubTree again for the new node. The info node passed in must already have its
// visual node, because parent and tree are reached through it.
const char* const kUnit = "QS_Q4XInfoNodeSystem_Imp";

// Ends the tree's update also when building fails.
struct UpdateBlock {
    IqsGenericTree& tree;
    explicit UpdateBlock(IqsGenericTree& t) : tree(t) { tree.BeginUpdate(); }
    ~UpdateBlock() { tree.EndUpdate(); }
};
}  // namespace

void TqsInfoNodeTreeBuilder::BuildTree(IqsGenericTree* tree) {
    QS_ASSERT(tree, kUnit);
    const IntfPtr<IqsGenericTreeNode> root = tree->GetRootNode();
    QS_ASSERT(root, kUnit);
    const IntfPtr<IqsWriteableInfoNode> node = root->GetInfoNode();
    QS_ASSERT(node, kUnit);
    // Going through the rebuild makes a second call replace the nodes of the first instead of
    // adding to them.
    RebuildSubTree(node.get());
}

void TqsInfoNodeTreeBuilder::RebuildSubTree(IqsWriteableInfoNode* node) {
    QS_ASSERT(node, kUnit);
    const IntfPtr<IqsGenericTreeNode> visual = node->GetTreeNode();
    QS_ASSERT(visual, kUnit);
    IqsGenericTree* tree = visual->GetTree();
    QS_ASSERT(tree, kUnit);
    // Read before the children go, because deleting them may change what the control reports. Only
    // true is written back, so a collapsed node is left alone.
    const bool expanded = visual->GetExpanded();
    const UpdateBlock update(*tree);
    visual->DeleteChildren();
    BuildSubTree(node);
    if (expanded) visual->SetExpanded(true);
}

void TqsInfoNodeTreeBuilder::BuildSubTree(IqsWriteableInfoNode* node) {
    QS_ASSERT(node, kUnit);
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = node->GetClass();
    QS_ASSERT(nodeClass, kUnit);
    const IntfPtr<IqsInfoNodeClasses> children = nodeClass->GetChildClasses();
    QS_ASSERT(children, kUnit);
    // The recursion ends at a class without child classes, where this loop does nothing. A class
    // of cardinality 1 must therefore not come up again below itself through classes of
    // cardinality 1 alone.
    for (int i = 0; i < children->GetCount(); ++i) InnerBuildSubTreesForNodeClass(node, children->GetItem(i).get());
}

void TqsInfoNodeTreeBuilder::InnerBuildSubTreesForNodeClass(IqsWriteableInfoNode* parent,
                                                            IqsWriteableInfoNodeClass* nodeClass) {
    QS_ASSERT(parent && nodeClass, kUnit);
    const IntfPtr<IqsGenericTreeNode> parentVisual = parent->GetTreeNode();
    QS_ASSERT(parentVisual, kUnit);
    IL1InternalTracepane& trace = TracepaneClient();
    const std::string block = "InnerBuildSubTreesForNodeClass for NodeClassID: " + nodeClass->GetID();
    trace.EnterSection(block);
    switch (nodeClass->GetCardinality()) {
    case -1: {
        const IntfPtr<IqsInfoNodes_DynamicCardinalityHandler> handler =
            nodeClass->GetRuntimeInfo()->GetDynamicCardinalityHandler();
        if (handler) {
            const std::string dynamicBlock = "Building node dynamically: " + nodeClass->GetID();
            trace.EnterSection(dynamicBlock);
            // The builder passes itself, so that nodes the handler adds through AddNode get their
            // visual node and subtree. Without a handler the class gives no nodes and building
            // goes on with the next class.
            handler->BuildDynamicNodes(parent, nodeClass, this);
            trace.LeaveSection(dynamicBlock);
        } else {
            trace.WriteLine("Unable to find dynamic node builder for: " + nodeClass->GetID());
        }
        break;
    }
    case 1: {
        const IntfPtr<IqsWriteableInfoNode> node = CreateNode(nodeClass);
        CheckNode(node.get());
        if (const IntfPtr<IqsInfoNodes_StaticCustomInfoSetter> setter =
                nodeClass->GetRuntimeInfo()->GetStaticCustomInfoSetter()) {
            setter->SetCustomInfo(parent, node.get(), 0);
        } else {
            // Without a setter the node shares its parent's data. If a dynamic node carries object
            // X, a static child and that child's static child both carry X too.
            node->SetDataObject(parent->GetDataObject());
            node->SetContext(parent->GetContext());
        }
        // Must come before BuildSubTree, which asserts that the node has a visual node as soon as
        // there is a child class.
        parentVisual->AddChild(node.get());
        BuildSubTree(node.get());
        break;
    }
    default:
        throw Exception("Bug in definition of nodeclass: " + nodeClass->GetID());
    }
    trace.LeaveSection(block);
}

IntfPtr<IqsWriteableInfoNode> TqsInfoNodeTreeBuilder::AddNode(IqsWriteableInfoNode* parent,
                                                              IqsWriteableInfoNodeClass* nodeClass,
                                                              TObject* dataObject, IntfPtr<IInterface> context) {
    QS_ASSERT(parent && nodeClass, kUnit);
    const IntfPtr<IqsWriteableInfoNode> node = CreateNode(nodeClass);
    CheckNode(node.get());
    const IntfPtr<IqsGenericTreeNode> parentVisual = parent->GetTreeNode();
    QS_ASSERT(parentVisual, kUnit);
    const IntfPtr<IqsGenericTreeNode> visual = parentVisual->AddChild(node.get());
    node->SetDataObject(dataObject);
    node->SetContext(std::move(context));
    // AddChild may already have given the visual node a text from its class, and that one wins.
    // The provider is asked only after data object and context are set, since it gets nothing but
    // the node to work from.
    if (visual->GetText().empty()) {
        if (const IntfPtr<IqsInfoNodes_DynamicNodeTextProvider> provider =
                nodeClass->GetRuntimeInfo()->GetDynamicNodeTextProvider())
            visual->SetText(provider->GetNodeText(node.get()));
    }
    // Comes after the data is set, because static children without a setter copy it from this
    // node.
    BuildSubTree(node.get());
    return node;
}

void TqsInfoNodeTreeBuilder::CheckNode(IqsWriteableInfoNode* node) {
    QS_ASSERT(node, kUnit);
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = node->GetClass();
    QS_ASSERT(nodeClass, kUnit);
    // Callers go on to use the runtime info without testing it, so an override should keep this
    // check.
    QS_ASSERT(nodeClass->GetRuntimeInfo(), kUnit);
}

IntfPtr<IqsWriteableInfoNode> TqsInfoNodeTreeBuilder::CreateNode(IqsWriteableInfoNodeClass* nodeClass) {
    return IntfPtr<IqsWriteableInfoNode>(new TqsInfoNode(IntfPtr<IqsWriteableInfoNodeClass>(nodeClass)));
}

}  // namespace vessaro
