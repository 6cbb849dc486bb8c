// Tree-view nodes: subtree sizes, expanding and collapsing, positions.

#include "editors/treeview/tree_node.h"

#include <algorithm>

#include "foundation/base/errors.h"
#include "foundation/host/dialogs.h"
#include "editors/treeview/virtual_treeview.h"

namespace vessaro {

namespace {
// Keeps for each node the size of its visible subtree and turns those sizes into pixel positions.
// Expanding, collapsing or repopulating first changes flags and children, then recalculates the
// node, then passes the difference up through ChildChanged, and last has the tree refresh scroll
// top, scroll bars and picture. The order matters, since each step reads sizes stored by the one
// before. Focus and top row live in the tree and are moved off nodes about to be hidden or freed.
const char* const kUnit = "tree_node";
}

TqsVirtualTreeNode::~TqsVirtualTreeNode() {
    // Frees deep subtrees without deep recursion.
    std::vector<std::unique_ptr<TqsVirtualTreeNode>> pending = std::move(children_);
    while (!pending.empty()) {
        std::unique_ptr<TqsVirtualTreeNode> node = std::move(pending.back());
        pending.pop_back();
        // The children move to the list before node dies at the end of this pass, so its own
        // destructor finds nothing left to free.
        for (auto& child : node->children_) pending.push_back(std::move(child));
        node->children_.clear();
    }
}

int TqsVirtualTreeNode::GetOwnWidth() { return tree_ ? tree_->GetNodeInfoProvider()->GetNodeWidth(this) : 0; }

int TqsVirtualTreeNode::GetOwnHeight() { return tree_ ? tree_->GetNodeInfoProvider()->GetNodeHeight(this) : 0; }

// Reads the sizes stored in the children, so those must be current. An own size of 80 by 16 with
// children of 100 by 16 and 60 by 48 gives 100 by 80 when expanded.
void TqsVirtualTreeNode::Recalc() {
    width_ = GetOwnWidth();
    height_ = GetOwnHeight();
    if (!IsExpanded()) return;
    for (const auto& child : children_) {
        width_ = std::max(width_, child->width_);
        height_ += child->height_;
    }
}

void TqsVirtualTreeNode::RecalcAll() {
    for (const auto& child : children_) child->RecalcAll();
    Recalc();
}

void TqsVirtualTreeNode::ChildChanged(TqsVirtualTreeNode* child, int oldChildHeight, int oldChildWidth) {
    const int oldHeight = height_;
    const int oldWidth = width_;
    if (IsExpanded()) {
        height_ += child->height_ - oldChildHeight;
        // Only a child as wide as the whole subtree can make it narrower. With an own width of 50
        // and children of 100 and 140, the wider one shrinking to 90 forces the rescan, which
        // gives 100.
        if (oldChildWidth == width_) {
            if (child->width_ > width_) {
                width_ = child->width_;
            } else {
                width_ = GetOwnWidth();
                for (const auto& each : children_) width_ = std::max(width_, each->width_);
            }
        } else {
            width_ = std::max(width_, child->width_);
        }
    }
    // A collapsed node changes nothing here, so the climb ends at it; its next Recalc picks up the
    // children's new sizes.
    if ((height_ != oldHeight || width_ != oldWidth) && parent_) parent_->ChildChanged(this, oldHeight, oldWidth);
}

void TqsVirtualTreeNode::Invalidate() {
    if (tree_) tree_->InvalidateUnlessUpdating();
}

// Measures the new child but leaves this node's own size alone, so a recalculation must follow;
// Expand does one after the creator has run.
TqsVirtualTreeNode* TqsVirtualTreeNode::AddChild(std::unique_ptr<TqsVirtualTreeNode> child) {
    QS_ASSERT(child, kUnit);
    child->parent_ = this;
    child->tree_ = tree_;
    child->level_ = level_ + 1;
    child->index_ = static_cast<int>(children_.size());
    children_.push_back(std::move(child));
    TqsVirtualTreeNode* added = children_.back().get();
    added->width_ = added->GetOwnWidth();
    added->height_ = added->GetOwnHeight();
    return added;
}

// Works from an explicit list, so depth costs no stack. Children are pushed after the creator has
// run, which lets a recursive expand reach the ones just made.
void TqsVirtualTreeNode::SetExpandedFlag(bool value, bool recursive) {
    std::vector<TqsVirtualTreeNode*> pending{this};
    while (!pending.empty()) {
        TqsVirtualTreeNode* node = pending.back();
        pending.pop_back();
        // An expanded node without children is not asked again, so fresh children need the flag
        // cleared first.
        if (value && !node->IsExpanded() && node->children_.empty() && tree_)
            tree_->GetNodeCreator()->CreateChildren(node);
        node->expanded_ = value ? 1 : 0;
        if (recursive)
            for (const auto& child : node->children_) pending.push_back(child.get());
    }
}

void TqsVirtualTreeNode::Expand(bool recursive) {
    const int oldHeight = height_;
    const int oldWidth = width_;
    if (!IsExpanded() || recursive) SetExpandedFlag(true, recursive);
    if (recursive)
        RecalcAll();
    else
        Recalc();
    if (parent_) parent_->ChildChanged(this, oldHeight, oldWidth);
    if (!tree_) return;
    tree_->RecomputeScrollTop();
    tree_->UpdateScrollbars(true, true);
    tree_->InvalidateUnlessUpdating();
}

void TqsVirtualTreeNode::Collapse(bool recursive) {
    QS_ASSERT(!IsRoot(), kUnit);
    // Focus moves directly, without BeforeChange or AfterChange.
    if (tree_ && tree_->focused_ && tree_->focused_ != this && tree_->focused_->IsBelowOrSame(this))
        tree_->focused_ = this;
    const int oldHeight = height_;
    const int oldWidth = width_;
    // Without recursive the descendants keep their flags and sizes, so a later Expand restores the
    // same shape.
    SetExpandedFlag(false, recursive);
    if (recursive)
        RecalcAll();
    else
        Recalc();
    if (parent_) parent_->ChildChanged(this, oldHeight, oldWidth);
    if (!tree_) return;
    // RecomputeScrollTop measures from the top node, which therefore has to be a visible row
    // before it runs.
    if (tree_->topNode_ && tree_->topNode_ != this && tree_->topNode_->IsBelowOrSame(this)) tree_->topNode_ = this;
    tree_->RecomputeScrollTop();
    tree_->UpdateScrollbars(true, true);
    tree_->InvalidateUnlessUpdating();
}

void TqsVirtualTreeNode::Repopulate() {
    QS_ASSERT(tree_, kUnit);
    tree_->BeginUpdate();
    try {
        const bool wasExpanded = IsExpanded();
        // Both pointers must leave the subtree before FreeChildren, or they would point at
        // destroyed nodes.
        if (tree_->focused_ && tree_->focused_ != this && tree_->focused_->IsBelowOrSame(this)) tree_->focused_ = this;
        if (tree_->topNode_ && tree_->topNode_ != this && tree_->topNode_->IsBelowOrSame(this))
            tree_->topNode_ = this;
        const int oldHeight = height_;
        const int oldWidth = width_;
        FreeChildren();
        expanded_ = 0;
        Recalc();
        if (parent_) parent_->ChildChanged(this, oldHeight, oldWidth);
        if (wasExpanded) {
            Expand(false);
        } else {
            tree_->RecomputeScrollTop();
            tree_->UpdateScrollbars(true, true);
        }
    } catch (...) {
        tree_->EndUpdate();
        throw;
    }
    tree_->EndUpdate();
}

// Leaves the flag and the stored sizes as they were; the caller resets them and recalculates.
void TqsVirtualTreeNode::FreeChildren() {
    std::vector<std::unique_ptr<TqsVirtualTreeNode>> freed = std::move(children_);
    children_.clear();
}

void TqsVirtualTreeNode::MakeVisible() {
    QS_ASSERT(tree_, kUnit);
    TqsCustomVirtualTreeview& tree = *tree_;
    const int rowTop = GetAbsoluteTop();
    const int ownHeight = GetOwnHeight();
    const int clientHeight = tree.ClientHeight();
    if (rowTop >= tree.GetScrollTop() && rowTop + ownHeight <= tree.GetScrollTop() + clientHeight) return;
    if (rowTop < tree.GetScrollTop()) {
        tree.SetTopNode(this);
        return;
    }
    int nearTop = 0;
    // Looks for the top row that puts this row at the window's bottom. For a row at 400, 16 high,
    // in a window of 100, the wanted offset is 316; with equal rows NodeNear finds the one at 304,
    // so the next, at 320, is taken.
    TqsVirtualTreeNode* top = tree.NodeNear(rowTop - (clientHeight - ownHeight), nearTop);
    if (!top) return;
    if (nearTop < rowTop - (clientHeight - ownHeight)) {
        // The row found starts above the wanted offset: the next one keeps
        // this node's row whole at the bottom.
        if (TqsVirtualTreeNode* next = TqsVisibleNodeIterator::NextVisible(top)) top = next;
    }
    tree.SetTopNode(top);
}

// Climbs to the root, adding the full subtree heights of earlier siblings and the parent's own
// row. With rows of 16, the second child of the tree's first node lies at 16 + 16 = 32 if the
// first child is collapsed.
int TqsVirtualTreeNode::GetAbsoluteTop() const {
    int top = 0;
    for (const TqsVirtualTreeNode* node = this; node->parent_; node = node->parent_) {
        const TqsVirtualTreeNode* parent = node->parent_;
        for (int i = 0; i < node->index_; ++i) top += parent->children_[static_cast<std::size_t>(i)]->height_;
        top += const_cast<TqsVirtualTreeNode*>(parent)->GetOwnHeight();
    }
    return top;
}

bool TqsVirtualTreeNode::IsLastChild() const {
    return parent_ && index_ == static_cast<int>(parent_->children_.size()) - 1;
}

bool TqsVirtualTreeNode::IsFocused() const { return tree_ && tree_->GetFocusedNode() == this; }

bool TqsVirtualTreeNode::IsFullyVisible() const {
    if (!tree_) return false;
    const int rowTop = GetAbsoluteTop();
    return rowTop >= tree_->GetScrollTop() &&
           rowTop + const_cast<TqsVirtualTreeNode*>(this)->GetOwnHeight() <=
               tree_->GetScrollTop() + tree_->ClientHeight();
}

bool TqsVirtualTreeNode::IsBelowOrSame(const TqsVirtualTreeNode* ancestor) const {
    for (const TqsVirtualTreeNode* node = this; node; node = node->parent_)
        if (node == ancestor) return true;
    return false;
}

TqsVirtualRootTreeNode::TqsVirtualRootTreeNode(TqsCustomVirtualTreeview* tree) {
    tree_ = tree;
    level_ = -1;
}

void TqsVirtualRootTreeNode::Repopulate() { ShowNotImplemented("TqsRootTreeNode.Repopulate"); }

}  // namespace vessaro
