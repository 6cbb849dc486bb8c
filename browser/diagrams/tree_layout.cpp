// The tree layout: leaf intervals place every node without overlap, then a
// post-order pass pushes each subtree towards its left neighbour, level by
// level, and centres the parents again. Computed in layout axes (x along a
// level, y from level to level) with 64-bit arithmetic. Every level keeps
// the right edges of its row in a prefix-maximum tree, so a push finds its
// neighbours and the overlaps before them without walking the row.

#include "browser/diagrams/tree_layout.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "browser/diagrams/prefix_maximum.h"
#include "browser/diagrams/rounding.h"

namespace vessaro {

namespace {

struct TDecoratedNode {
    TqsTreeDiagramNode* node = nullptr;
    int parent = -1;
    std::vector<int> children;
    int level = 0;
    // Its place in its level's row, and the end of its subtree in pre-order.
    int place = 0;
    int subtreeEnd = 0;
    std::int64_t firstLeaf = 0;
    std::int64_t leafEnd = 0;
    std::int64_t x = 10;
    std::int64_t y = 10;
    std::int64_t width = 10;
    std::int64_t height = 5;
};

struct TLevel {
    std::vector<int> nodes;
    std::int64_t maxWidth = 0;
    std::int64_t maxHeight = 0;
};

std::int64_t Half(std::int64_t value) { return RoundHalfEven(static_cast<double>(value) * 0.5); }

std::int32_t Clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

class TTreeLayouter {
public:
    TTreeLayouter(bool horizontal, const ITextMetrics& metrics) : horizontal_(horizontal), metrics_(metrics) {
        siblingGap_ = horizontal ? 7 : 6;
    }

    void Layout(TqsTreeDiagramNode& root) {
        Decorate(root);
        AssignLevels();
        MeasureNodes();
        PlaceInitially();
        IndexRightEdges();
        Compact();
        Normalize();
        WriteBack();
    }

private:
    static constexpr std::int64_t kLevelGap = 40;
    static constexpr std::int64_t kSubtreeGap = 15;
    static constexpr std::int64_t kTextPaddingX = 10;
    static constexpr std::int64_t kTextPaddingY = 7;
    static constexpr std::int64_t kMinNodeHeight = 1;
    static constexpr std::int64_t kMaxNodeHeight = 100;
    static constexpr std::int64_t kMinNodeWidth = 48;
    static constexpr std::int64_t kMaxNodeWidth = 8000;

    std::int64_t LeftEdge(const TDecoratedNode& d) const { return d.x - Half(d.width); }
    std::int64_t RightEdge(const TDecoratedNode& d) const { return d.x + Half(d.width); }
    std::int64_t TopEdge(const TDecoratedNode& d) const { return d.y - Half(d.height); }
    std::int64_t BottomEdge(const TDecoratedNode& d) const { return d.y + Half(d.height); }

    // The nodes in pre-order, children in child order.
    void Decorate(TqsTreeDiagramNode& root) {
        std::vector<std::pair<TqsTreeDiagramNode*, int>> pending{{&root, -1}};
        while (!pending.empty()) {
            auto [node, parent] = pending.back();
            pending.pop_back();
            const int index = static_cast<int>(nodes_.size());
            TDecoratedNode decorated;
            decorated.node = node;
            decorated.parent = parent;
            nodes_.push_back(std::move(decorated));
            if (parent >= 0) {
                nodes_[parent].children.push_back(index);
                nodes_[index].level = nodes_[parent].level + 1;
            }
            for (int i = node->ChildCount() - 1; i >= 0; --i) pending.emplace_back(node->GetChild(i), index);
        }
    }

    // Levels, and the half-open range of leaf numbers below every node.
    void AssignLevels() {
        std::int64_t counter = 0;
        for (auto& d : nodes_) {
            if (static_cast<int>(levels_.size()) <= d.level) levels_.resize(d.level + 1);
            d.place = static_cast<int>(levels_[d.level].nodes.size());
            levels_[d.level].nodes.push_back(static_cast<int>(&d - nodes_.data()));
            d.firstLeaf = counter;
            if (d.children.empty()) ++counter;
        }
        // A subtree's leaves end where the next node outside it starts.
        for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
            TDecoratedNode& d = nodes_[i];
            d.leafEnd = d.children.empty() ? d.firstLeaf + 1 : nodes_[d.children.back()].leafEnd;
            d.subtreeEnd = d.children.empty() ? i + 1 : nodes_[d.children.back()].subtreeEnd;
        }
    }

    void Recalc() {
        maxWidth_ = maxHeight_ = 0;
        for (TLevel& level : levels_) {
            level.maxWidth = level.maxHeight = 0;
            for (int i : level.nodes) {
                level.maxWidth = std::max(level.maxWidth, nodes_[i].width);
                level.maxHeight = std::max(level.maxHeight, nodes_[i].height);
            }
            maxWidth_ = std::max(maxWidth_, level.maxWidth);
            maxHeight_ = std::max(maxHeight_, level.maxHeight);
        }
    }

    // Boxes sized to the names; in a vertical diagram all boxes get one
    // height, in a horizontal one every column one width.
    void MeasureNodes() {
        for (TDecoratedNode& d : nodes_) {
            const std::string& name = d.node->GetName();
            const std::int64_t height =
                std::clamp(metrics_.TextHeight(name) + kTextPaddingY, kMinNodeHeight, kMaxNodeHeight);
            const std::int64_t width =
                std::clamp(metrics_.TextWidth(name) + kTextPaddingX, kMinNodeWidth, kMaxNodeWidth);
            d.height = horizontal_ ? width : height;
            d.width = horizontal_ ? height : width;
        }
        Recalc();
        for (TDecoratedNode& d : nodes_) {
            if (horizontal_) {
                d.height = levels_[d.level].maxHeight;
                d.width = maxWidth_;
            } else {
                d.height = maxHeight_;
            }
        }
    }

    void PlaceInitially() {
        Recalc();
        const std::int64_t leafSpacing = maxWidth_ + kSubtreeGap;
        for (TDecoratedNode& d : nodes_) {
            d.x = Half((d.firstLeaf + d.leafEnd) * leafSpacing);
            if (d.parent < 0) {
                d.y = Half(d.height);
            } else {
                const TDecoratedNode& p = nodes_[d.parent];
                d.y = TopEdge(p) + levels_[p.level].maxHeight + kLevelGap + Half(d.height);
            }
        }
    }

    void IndexRightEdges() {
        rightEdges_.clear();
        for (const TLevel& level : levels_) {
            std::vector<std::int64_t> edges;
            edges.reserve(level.nodes.size());
            for (int i : level.nodes) edges.push_back(RightEdge(nodes_[i]));
            rightEdges_.emplace_back(edges);
        }
    }

    void SetX(TDecoratedNode& d, std::int64_t x) {
        d.x = x;
        rightEdges_[d.level].Set(d.place, RightEdge(d));
    }

    // Post-order, children in order before their parent.
    void Compact() {
        std::vector<std::pair<int, size_t>> pending{{0, 0}};
        while (!pending.empty()) {
            auto& [index, next] = pending.back();
            if (next < nodes_[index].children.size()) {
                const int child = nodes_[index].children[next++];
                pending.emplace_back(child, 0);
                continue;
            }
            const int done = index;
            pending.pop_back();
            TDecoratedNode& d = nodes_[done];
            for (size_t c = 1; c < d.children.size(); ++c) PushLeft(d.children[c]);
            if (d.children.size() >= 2)
                SetX(d, Half(nodes_[d.children.front()].x + nodes_[d.children.back()].x));
            else if (d.children.size() == 1)
                SetX(d, nodes_[d.children.front()].x);
        }
    }

    // Moves the subtree towards its left neighbours on every level below
    // until the closest pair keeps its gap. On each level, walking the row
    // from the left, a right edge beyond the node's left edge stops the
    // descent after this level; the pair of the subtree's first node and
    // the node before it, reached without such an edge, limits the shift.
    // Rows hold their nodes in pre-order, so the subtree's nodes on a level
    // start where its pre-order index would go. Below the subtree's last
    // level nothing limits the shift any more, so the descent ends there.
    void PushLeft(int index) {
        const TDecoratedNode& node = nodes_[index];
        const std::int64_t nodeLeft = LeftEdge(node);
        std::int64_t shift = nodeLeft;
        bool stop = false;
        for (size_t level = node.level; level < levels_.size() && !stop; ++level) {
            const std::vector<int>& row = levels_[level].nodes;
            const size_t first = std::lower_bound(row.begin(), row.end(), index) - row.begin();
            if (first == row.size() || row[first] >= node.subtreeEnd) break;
            if (first >= 1 && RightEdge(nodes_[row[first - 1]]) <= nodeLeft) {
                const TDecoratedNode& a = nodes_[row[first - 1]];
                const TDecoratedNode& b = nodes_[row[first]];
                stop = rightEdges_[level].MaxOfFirst(first - 1) > nodeLeft;
                const std::int64_t gap = a.parent == b.parent ? siblingGap_ : kSubtreeGap;
                shift = std::min(shift, LeftEdge(b) - RightEdge(a) - gap);
            } else {
                stop = row.size() >= 2 && rightEdges_[level].MaxOfFirst(row.size() - 1) > nodeLeft;
            }
        }
        if (shift != 0) MoveSubtree(index, -shift);
    }

    // The subtree's nodes follow the node in pre-order.
    void MoveSubtree(int index, std::int64_t dx) {
        for (int i = index; i < nodes_[index].subtreeEnd; ++i) SetX(nodes_[i], nodes_[i].x + dx);
    }

    void Normalize() {
        std::int64_t m = 0;
        if (levels_.size() >= 2) {
            m = std::numeric_limits<std::int64_t>::max();
            for (const TLevel& level : levels_) m = std::min(m, LeftEdge(nodes_[level.nodes.front()]));
        }
        for (TDecoratedNode& d : nodes_) {
            d.x = d.x - m + siblingGap_;
            d.y += siblingGap_;
        }
    }

    void WriteBack() {
        for (const TDecoratedNode& d : nodes_) {
            TqsTreeDiagramNode& n = *d.node;
            if (horizontal_) {
                n.Left = Clamped(TopEdge(d));
                n.Right = Clamped(BottomEdge(d));
                n.Top = Clamped(LeftEdge(d));
                n.Bottom = Clamped(RightEdge(d));
            } else {
                n.Left = Clamped(LeftEdge(d));
                n.Right = Clamped(RightEdge(d));
                n.Top = Clamped(TopEdge(d));
                n.Bottom = Clamped(BottomEdge(d));
            }
        }
    }

    const bool horizontal_;
    const ITextMetrics& metrics_;
    std::int64_t siblingGap_ = 6;
    std::vector<TDecoratedNode> nodes_;
    std::vector<TLevel> levels_;
    std::vector<TPrefixMaximum> rightEdges_;
    std::int64_t maxWidth_ = 0;
    std::int64_t maxHeight_ = 0;
};

}  // namespace

void LayoutTreeDiagram(TqsTreeDiagramNode& root, bool horizontal, const ITextMetrics& metrics) {
    TTreeLayouter(horizontal, metrics).Layout(root);
}

}  // namespace vessaro
