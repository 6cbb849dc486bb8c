#pragma once
// A node of a laid-out tree diagram: a tree node with the rectangle the
// layout gives it, in logical units of the drawing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/geometry.h"
#include "sourceanalysis/diagram/tree_node.h"

namespace vessaro {

class TqsTreeDiagram;

class TqsTreeDiagramNode : public TqsTreeNode {
public:
    static constexpr std::string_view kClassName = "TqsTreeDiagramNode";

    TqsTreeDiagramNode() = default;
    explicit TqsTreeDiagramNode(std::string name) : TqsTreeNode(std::move(name)) {}

    std::string_view ClassName() const override { return kClassName; }
    std::unique_ptr<TqsTreeNode> CreateNode(const std::string& name) const override;

    // A child that is not a diagram node is an assertion failure.
    TqsTreeDiagramNode* GetChild(int index) const;

    // The diagram of the node; null until the diagram's SetNodesDiagram.
    TqsTreeDiagram* Diagram() const { return diagram_; }
    // Stores the diagram, when it is another one, here and in the subtree.
    void SetDiagram(TqsTreeDiagram* diagram);

    // Halves truncate toward zero.
    std::int32_t CentreX() const;
    std::int32_t CentreY() const;
    // The node whose rectangle holds the point (left and top edges inside,
    // right and bottom edges outside): this node, else the first child
    // subtree that answers; null when none. With the diagram set, a point
    // above a vertical diagram's node, or left of a horizontal one's, ends
    // the search there.
    TqsTreeDiagramNode* NodeAt(TPoint point);

    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

protected:
    // The rectangle: Left, Top, Right, Bottom, 16 bytes.
    void ReadWriteExtra(IqsFiler& filer) override;
    // The children as a keyed object list of TqsTreeDiagramNode.
    void ReadWriteChildren(IqsFiler& filer) override;

private:
    TqsTreeDiagram* diagram_ = nullptr;
};

}  // namespace vessaro
