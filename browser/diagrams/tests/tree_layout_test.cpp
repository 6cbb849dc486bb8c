/*
 * Builds trees of diagram nodes, runs LayoutTreeDiagram over them and compares the boxes it leaves
 * in the nodes with expected coordinates. The numbers share one set of measures: boxes 20 high and
 * 48 to 8000 wide, 40 between levels, 6 between siblings side by side or 7 when stacked, and 15
 * between neighbouring subtrees. The rounding used for centring is checked on its own first. Text
 * metrics with constant results keep the sizes independent of any installed font.
 */
#include "browser/diagrams/tree_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "browser/diagrams/rounding.h"
#include "foundation/base/fixed_text_metrics.h"
#include "sourceanalysis/diagram/tree_diagram.h"

using namespace vessaro;

namespace {

using Rect = std::array<int, 4>;

Rect RectOf(const TqsTreeDiagramNode& node) { return {node.Left, node.Top, node.Right, node.Bottom}; }
Rect RectOf(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// The parent takes ownership, so the returned pointer is valid only as long as the tree. The
// downcast holds because the node is made as that type here.
TqsTreeDiagramNode* Add(TqsTreeNode& parent, const std::string& name) {
    return static_cast<TqsTreeDiagramNode*>(parent.AddChild(std::make_unique<TqsTreeDiagramNode>(name)));
}

TEST(DiagramRounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        std::int64_t rounded;
    };
    // For -0.5 the floor is -1 with a fraction of one half; -1 is odd, so it goes up to 0. The
    // last case lies beyond 32 bits.
    for (const Case& c : {Case{37.5, 38}, Case{38.5, 38}, Case{-0.5, 0}, Case{-1.5, -2}, Case{2.4, 2},
                          Case{2.6, 3}, Case{-2.6, -3}, Case{0, 0}, Case{4e12 + 0.5, 4000000000000}})
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

struct TwoLeavesCase {
    bool horizontal;
    Rect r, a, b, bounds;
};

TEST(TreeLayout, ARootWithTwoLeaves) {
    const TFixedTextMetrics metrics;
    for (const TwoLeavesCase& c : {
             // In the upright case the leaves' centres are 30 and 84, so the root is centred on 57
             // and spans 33 to 81. The bounds reach 10 past the rightmost and lowest box: 108 + 10
             // and 86 + 10.
             TwoLeavesCase{false, {33, 6, 81, 26}, {6, 66, 54, 86}, {60, 66, 108, 86}, {6, 6, 118, 96}},
             TwoLeavesCase{true, {7, 21, 55, 41}, {95, 7, 143, 27}, {95, 34, 143, 54}, {7, 7, 153, 64}},
         }) {
        TqsTreeDiagram diagram;
        diagram.Root()->SetName("R");
        // B is added first, yet A is expected in the first place: siblings stand by name, not in
        // the order of adding.
        TqsTreeDiagramNode* b = Add(*diagram.Root(), "B");
        TqsTreeDiagramNode* a = Add(*diagram.Root(), "A");
        LayoutTreeDiagram(*diagram.Root(), c.horizontal, metrics);
        diagram.Horizontal = c.horizontal;
        EXPECT_EQ(RectOf(*diagram.Root()), c.r) << c.horizontal;
        EXPECT_EQ(RectOf(*a), c.a) << c.horizontal;
        EXPECT_EQ(RectOf(*b), c.b) << c.horizontal;
        EXPECT_EQ(RectOf(diagram.GetBounds()), c.bounds) << c.horizontal;
    }
}

TEST(TreeLayout, BoxesShareTheirHeightAndColumnsTheirWidth) {
    const TFixedTextMetrics metrics;
    TqsTreeDiagramNode root("R");
    TqsTreeDiagramNode* wide = Add(root, std::string(2000, 'W'));
    TqsTreeDiagramNode* small = Add(root, "TSmallName");
    TqsTreeDiagramNode* leaf = Add(*small, "L");
    LayoutTreeDiagram(root, false, metrics);
    // The long name is held to the widest box, 8000, while the one-letter root gets the narrowest,
    // 48.
    EXPECT_EQ(wide->Right - wide->Left, 8000);
    EXPECT_EQ(root.Right - root.Left, 48);
    EXPECT_EQ(small->Right - small->Left, 80);
    for (const TqsTreeDiagramNode* node : {&root, wide, small, leaf}) EXPECT_EQ(node->Bottom - node->Top, 20);
    EXPECT_EQ(wide->Left - small->Right, 6);
    LayoutTreeDiagram(root, true, metrics);
    EXPECT_EQ(root.Right - root.Left, 48);
    EXPECT_EQ(wide->Right - wide->Left, 8000);
    // Lying down, the boxes of one level form a column and share its widest width, so the small
    // box grows to 8000 while the leaf in the next column stays at 48.
    EXPECT_EQ(small->Right - small->Left, 8000);
    EXPECT_EQ(leaf->Right - leaf->Left, 48);
    EXPECT_EQ(wide->Top - small->Bottom, 7);
    EXPECT_EQ(small->Left - root.Right, 40);
}

TEST(TreeLayout, SubtreesArePushedTogetherAndParentsCentred) {
    // R -> {A -> {A1, A2}, B -> {B1}}: B's subtree moves left until B1 keeps
    // the subtree gap of 15 from A2, and B stays above B1.
    const TFixedTextMetrics metrics;
    TqsTreeDiagramNode root("R");
    TqsTreeDiagramNode* a = Add(root, "A");
    TqsTreeDiagramNode* b = Add(root, "B");
    TqsTreeDiagramNode* a1 = Add(*a, "A1");
    TqsTreeDiagramNode* a2 = Add(*a, "A2");
    TqsTreeDiagramNode* b1 = Add(*b, "B1");
    LayoutTreeDiagram(root, false, metrics);
    EXPECT_EQ(a2->Left - a1->Right, 6);
    EXPECT_EQ(b1->Left - a2->Right, 15);
    EXPECT_EQ(b->Left, b1->Left);
    // The expected centre goes through the same rounding, since the mean of two centres can end in
    // a half.
    EXPECT_EQ(a->CentreX(), RoundHalfEven((a1->CentreX() + a2->CentreX()) * 0.5));
    EXPECT_EQ(a1->Left, 6);
    EXPECT_EQ(root.Top, 6);
    EXPECT_EQ(a->Top - root.Bottom, 40);
}

TEST(TreeLayout, AParentOfOneChildStandsCentredOverIt) {
    // The sample's TPersistent -> TSmplShape -> four classes of different
    // widths: pushing the four together moves TSmplShape, and its parent
    // follows it.
    const TFixedTextMetrics metrics;
    for (const bool horizontal : {false, true}) {
        TqsTreeDiagramNode root("TPersistent");
        TqsTreeDiagramNode* shape = Add(root, "TSmplShape");
        std::vector<TqsTreeDiagramNode*> leaves;
        for (const char* name : {"TSmplEllipse", "TSmplGroup", "TSmplRectangle", "TSmplTriangle"})
            leaves.push_back(Add(*shape, name));
        LayoutTreeDiagram(root, horizontal, metrics);
        // The coordinate along which siblings are spread: Y when the tree lies down, X when it is
        // upright.
        const auto along = [horizontal](const TqsTreeDiagramNode* node) {
            return horizontal ? node->CentreY() : node->CentreX();
        };
        EXPECT_EQ(along(&root), along(shape)) << horizontal;
        // Rounding may shift the centre by one unit; the single-child case above must match
        // exactly.
        EXPECT_NEAR(along(shape), (along(leaves.front()) + along(leaves.back())) / 2, 1) << horizontal;
    }
}

// Every name wider than a box may be.
class TWideTextMetrics : public ITextMetrics {
public:
    int TextWidth(std::string_view) const override { return 1000000; }
    int TextHeight(std::string_view) const override { return 13; }
};

TEST(TreeLayout, AVeryWideRowIsClampedInsteadOfWrapping) {
    // 300000 boxes of the widest size, 8000, and 6 apart reach past the
    // largest 32-bit coordinate: those beyond it stay there, none wraps.
    constexpr int kChildren = 300000;
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    TqsTreeDiagramNode root("R");
    std::vector<TqsTreeDiagramNode*> children;
    char name[16];
    for (int i = 0; i < kChildren; ++i) {
        // The zero padding makes name order equal number order, so child i stands at place i.
        // Without it C10 would sort before C2.
        std::snprintf(name, sizeof name, "C%06d", i);
        children.push_back(Add(root, name));
    }
    LayoutTreeDiagram(root, false, TWideTextMetrics());
    for (int i = 0; i < kChildren; ++i) {
        // Child 268234 is the last whose left side fits, at 2147481410; its right side is already
        // cut. From 268235 on both sides sit at the largest coordinate.
        const std::int64_t left = 6 + std::int64_t{i} * 8006;
        const Rect expected{static_cast<int>(std::min(left, kLargest)), 66,
                            static_cast<int>(std::min(left + 8000, kLargest)), 86};
        ASSERT_EQ(RectOf(*children[i]), expected) << i;
    }
    // The root stands centred over the first and the last child as they
    // are before clamping.
    const std::int64_t lastLeft = 6 + std::int64_t{kChildren - 1} * 8006;
    // The last child's unclamped left is 2401792000, which puts the root's centre at 1200900003.
    // Centring over the clamped box would give about 1073741826.
    EXPECT_EQ(RectOf(root), (Rect{static_cast<int>((6 + lastLeft + 8000) / 2 - 4000), 6,
                                  static_cast<int>((6 + lastLeft + 8000) / 2 + 4000), 26}));
}

TEST(TreeLayout, ADeepChainIsLaidOutInOneColumn) {
    const TFixedTextMetrics metrics;
    TqsTreeDiagramNode root("T0");
    TqsTreeDiagramNode* last = &root;
    for (int i = 1; i < kMaxStoredTreeDepth; ++i) last = Add(*last, "T" + std::to_string(i));
    LayoutTreeDiagram(root, false, metrics);
    EXPECT_EQ(last->Left, root.Left);
    // Each level adds 60: a box of 20 and a gap of 40.
    EXPECT_EQ(last->Top, 6 + (kMaxStoredTreeDepth - 1) * 60);
}

}  // namespace
