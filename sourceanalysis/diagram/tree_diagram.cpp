#include "sourceanalysis/diagram/tree_diagram.h"

#include <algorithm>
#include <limits>

#include "foundation/persistence/filer.h"

namespace vessaro {

namespace {

constexpr std::int32_t kBoundsMargin = 10;

// A horizontal diagram ends at the right edges of its leaves and spans the
// top and bottom edges of all nodes; a vertical one ends at the bottom edges
// of its leaves and spans the left and right edges of all nodes.
void Widen(const TqsTreeDiagramNode& node, bool horizontal, TRect& bounds) {
    const bool leaf = node.ChildCount() == 0;
    if (horizontal) {
        if (leaf) bounds.Right = std::max<int>(bounds.Right, node.Right);
        bounds.Top = std::min<int>(bounds.Top, node.Top);
        bounds.Bottom = std::max<int>(bounds.Bottom, node.Bottom);
    } else {
        if (leaf) bounds.Bottom = std::max<int>(bounds.Bottom, node.Bottom);
        bounds.Left = std::min<int>(bounds.Left, node.Left);
        bounds.Right = std::max<int>(bounds.Right, node.Right);
    }
    for (int i = 0; i < node.ChildCount(); ++i) Widen(*node.GetChild(i), horizontal, bounds);
}

// Stored rectangles may hold any value; the margin stops at the largest.
int WithMargin(int edge) {
    return edge > std::numeric_limits<std::int32_t>::max() - kBoundsMargin ? std::numeric_limits<std::int32_t>::max()
                                                                            : edge + kBoundsMargin;
}

}  // namespace

TqsTreeDiagram::TqsTreeDiagram() : root_(std::make_unique<TqsTreeDiagramNode>()) {}

TqsTreeDiagram::~TqsTreeDiagram() = default;

std::string TqsTreeDiagram::GetRootName() const { return root_ ? root_->GetName() : "nil Tree"; }

void TqsTreeDiagram::SetNodesDiagram() {
    if (root_) root_->SetDiagram(this);
}

TRect TqsTreeDiagram::GetBounds() {
    TRect bounds{root_->Left, root_->Top, root_->Right, root_->Bottom};
    Widen(*root_, Horizontal, bounds);
    bounds.Right = WithMargin(bounds.Right);
    bounds.Bottom = WithMargin(bounds.Bottom);
    bounds_ = bounds;
    return bounds;
}

void TqsTreeDiagram::ReadWrite(IqsFiler& filer) {
    TqsPersistentObject::ReadWrite(filer);
    filer.HandleInteger(Tag1);
    filer.HandleInteger(Tag2);
    filer.HandleBoolean(Horizontal);
    root_->ReadWrite(filer);
}

}  // namespace vessaro
