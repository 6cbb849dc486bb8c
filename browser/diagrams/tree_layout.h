#pragma once
// The tree layout of an inheritance diagram: every node gets a box sized to
// its name, nodes of one depth share a row (or a column when horizontal),
// parents stand centred over their children, and subtrees are pushed
// together as far as their gaps allow.

#include "foundation/base/canvas.h"
#include "sourceanalysis/diagram/tree_diagram_node.h"

namespace vessaro {

// Writes the rectangle of every node below and including the root. Work
// that depends on the depth takes no stack beyond the tree's own depth
// limit; coordinates too large for the rectangle are clamped.
void LayoutTreeDiagram(TqsTreeDiagramNode& root, bool horizontal, const ITextMetrics& metrics);

}  // namespace vessaro
