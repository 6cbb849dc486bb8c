/*
 * Adds a rectangle to the tree node, finds the node under a point and files the rectangles with
 * the tree. CreateNode and ReadWriteChildren both produce this class, so copied and stored trees
 * hold the kind of child that GetChild insists on. SetDiagram hands the diagram down the subtree,
 * and NodeAt uses it to cut its search short.
 */
#include "sourceanalysis/diagram/tree_diagram_node.h"

#include "foundation/base/errors.h"
#include "foundation/persistence/filer.h"
#include "sourceanalysis/diagram/tree_diagram.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1TreeDiagramNode";

std::int32_t Halve(std::int32_t a, std::int32_t b) {
    // In 64 bits, so stored extremes cannot overflow.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(a) + b) / 2);
}

}  // namespace

// The base class copies trees through this method. A copy starts with a zero rectangle and no
// diagram, since just names and children are copied.
std::unique_ptr<TqsTreeNode> TqsTreeDiagramNode::CreateNode(const std::string& name) const {
    return std::make_unique<TqsTreeDiagramNode>(name);
}

TqsTreeDiagramNode* TqsTreeDiagramNode::GetChild(int index) const {
    auto* child = dynamic_cast<TqsTreeDiagramNode*>(TqsTreeNode::GetChild(index));
    QS_ASSERT(child != nullptr, kUnit);
    return child;
}

void TqsTreeDiagramNode::SetDiagram(TqsTreeDiagram* diagram) {
    if (diagram == diagram_) return;
    diagram_ = diagram;
    for (int i = 0; i < ChildCount(); ++i) GetChild(i)->SetDiagram(diagram);
}

// Edges 10 and 21 give 15; edges -3 and 0 give -1.
std::int32_t TqsTreeDiagramNode::CentreX() const { return Halve(Left, Right); }

std::int32_t TqsTreeDiagramNode::CentreY() const { return Halve(Top, Bottom); }

TqsTreeDiagramNode* TqsTreeDiagramNode::NodeAt(TPoint point) {
    if (point.X >= Left && point.X < Right && point.Y >= Top && point.Y < Bottom) return this;
    if (diagram_ != nullptr) {
        // Children lie below (vertical) or to the right (horizontal).
        if (diagram_->Horizontal ? point.X < Left : point.Y < Top) return nullptr;
    }
    // Where child subtrees overlap, the earlier one in child order answers.
    for (int i = 0; i < ChildCount(); ++i)
        if (TqsTreeDiagramNode* found = GetChild(i)->NodeAt(point)) return found;
    return nullptr;
}

void TqsTreeDiagramNode::ReadWriteExtra(IqsFiler& filer) {
    // The order of these calls is the stored layout, for reading and writing alike.
    filer.HandleInteger(Left);
    filer.HandleInteger(Top);
    filer.HandleInteger(Right);
    filer.HandleInteger(Bottom);
}

void TqsTreeDiagramNode::ReadWriteChildren(IqsFiler& filer) {
    ReadWriteChildrenOf(filer, PersistentClassOf<TqsTreeDiagramNode>);
}

}  // namespace vessaro
