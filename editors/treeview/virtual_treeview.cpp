// The tree view's control logic: visible order, offsets, scrolling, focus,
// hit tests, mouse and keys, painting.

#include "editors/treeview/virtual_treeview.h"

#include <algorithm>
#include <cstdlib>

#include "editors/treeview/tree_defaults.h"

namespace vessaro {

namespace {

// Runs the tree from two values that belong together: topNode_, the first row shown, and
// scrollTop_, its pixel offset in the whole tree. Scrolling moves both, painting and hit testing
// walk the visible order from topNode_ down to the window's bottom, and NodeNear turns an offset
// back into a row. Mouse and key input ends in scrolling, in Expand or Collapse of a node, or in
// InternalSetFocusedNode, which scrolls the node into view. Repaints are held back while
// updateCount_ is above zero.
const char* const kUnit = "virtual_treeview";
// Offsets closer than this to the scroll top are found by walking rows.
constexpr int kNearDistance = 200;

// Ties EndUpdate to the end of a block, so the count also comes back down when a callback or a
// node creator throws. Scopes nest, and the outermost one repaints.
class TUpdateScope {
public:
    explicit TUpdateScope(TqsCustomVirtualTreeview& tree) : tree_(tree) { tree_.BeginUpdate(); }
    ~TUpdateScope() { tree_.EndUpdate(); }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    TqsCustomVirtualTreeview& tree_;
};

}  // namespace

// ---- Visible order ----

TqsVirtualTreeNode* TqsVisibleNodeIterator::NextVisible(TqsVirtualTreeNode* node) {
    if (!node) return nullptr;
    // A node can be expanded and still have no children, so the count is tested as well.
    if (node->IsExpanded() && node->GetChildCount() > 0) return node->GetFirstChild();
    // Climbs until some level has a next sibling. Ancestors are taken to be expanded, so the node
    // passed in must itself be visible.
    for (TqsVirtualTreeNode* current = node; current->GetParent(); current = current->GetParent()) {
        TqsVirtualTreeNode* parent = current->GetParent();
        if (current->GetIndexInParent() + 1 < parent->GetChildCount())
            return parent->GetChild(current->GetIndexInParent() + 1);
    }
    return nullptr;
}

TqsVirtualTreeNode* TqsVisibleNodeIterator::PrevVisible(TqsVirtualTreeNode* node) {
    if (!node || !node->GetParent()) return nullptr;
    TqsVirtualTreeNode* parent = node->GetParent();
    // A first child comes right after its parent's row, but the root has no row, so the tree's
    // first row has no predecessor.
    if (node->GetIndexInParent() == 0) return parent->IsRoot() ? nullptr : parent;
    // The row just above is the last visible one inside the previous sibling, which is the sibling
    // itself only if it is collapsed or childless.
    TqsVirtualTreeNode* current = parent->GetChild(node->GetIndexInParent() - 1);
    while (current->IsExpanded() && current->GetChildCount() > 0) current = current->GetLastChild();
    return current;
}

// At the end the current node is kept, so Prev still works after Next has returned false.
bool TqsVisibleNodeIterator::Next() {
    TqsVirtualTreeNode* next = NextVisible(current_);
    if (!next) return false;
    current_ = next;
    return true;
}

bool TqsVisibleNodeIterator::Prev() {
    TqsVirtualTreeNode* previous = PrevVisible(current_);
    if (!previous) return false;
    current_ = previous;
    return true;
}

// ---- The control ----

TqsCustomVirtualTreeview::TqsCustomVirtualTreeview(IqsTreeviewWindow* window)
    : window_(window),
      root_(std::make_unique<TqsVirtualRootTreeNode>(this)),
      creator_(DefaultNodeCreator()),
      provider_(DefaultNodeInfoProvider()),
      painter_(DefaultNodePainter()),
      horizontal_(MakeInterface<TqsScrollbarWrapper>(window, kBarHorizontal)),
      vertical_(MakeInterface<TqsScrollbarWrapper>(window, kBarVertical)) {}

TqsCustomVirtualTreeview::~TqsCustomVirtualTreeview() = default;

// The window may be null: the client size then reads as zero and nothing is invalidated.
void TqsCustomVirtualTreeview::SetWindow(IqsTreeviewWindow* window) {
    window_ = window;
    horizontal_->SetWindow(window);
    vertical_->SetWindow(window);
}

// Null brings back the default, so the creator can be used without a check; the provider and the
// painter follow the same rule.
void TqsCustomVirtualTreeview::SetNodeCreator(IntfPtr<IqsNodeCreator> creator) {
    creator_ = creator ? std::move(creator) : DefaultNodeCreator();
}

// Sizes already stored in the nodes stay those of the former provider until Recalc, RecalcAll or
// Reload measures them again.
void TqsCustomVirtualTreeview::SetNodeInfoProvider(IntfPtr<IqsNodeInfoProvider> provider) {
    provider_ = provider ? std::move(provider) : DefaultNodeInfoProvider();
}

void TqsCustomVirtualTreeview::SetNodePainter(IntfPtr<IqsNodePainter> painter) {
    painter_ = painter ? std::move(painter) : DefaultNodePainter();
}

int TqsCustomVirtualTreeview::ClientWidth() const { return window_ ? window_->ClientWidth() : 0; }

int TqsCustomVirtualTreeview::ClientHeight() const { return window_ ? window_->ClientHeight() : 0; }

// The outermost call repaints even if nothing asked for it meanwhile, and InternalSetFocusedNode
// counts on that.
void TqsCustomVirtualTreeview::EndUpdate() {
    QS_ASSERT(updateCount_ > 0, kUnit);
    if (--updateCount_ == 0 && window_) window_->InvalidateWindow();
}

void TqsCustomVirtualTreeview::InvalidateUnlessUpdating() {
    if (updateCount_ == 0 && window_) window_->InvalidateWindow();
}

// Keeps the same row at the top when heights above it change, by taking its offset anew from the
// tree.
void TqsCustomVirtualTreeview::RecomputeScrollTop() { scrollTop_ = topNode_ ? topNode_->GetAbsoluteTop() : 0; }

void TqsCustomVirtualTreeview::SetTopNode(TqsVirtualTreeNode* node) {
    topNode_ = node;
    RecomputeScrollTop();
    UpdateScrollbars(false, true);
    InvalidateUnlessUpdating();
}

// Raises on a refusal, whereas mouse and keys call InternalSetFocusedNode and ignore the result.
void TqsCustomVirtualTreeview::SetFocusedNode(TqsVirtualTreeNode* node) {
    if (!InternalSetFocusedNode(node)) throw EqsFocusChangeAbort(ClassName() + ".SetFocusedNode Abort");
}

// Focusing the focused node again succeeds without callbacks. Otherwise BeforeChange can refuse
// while nothing has changed yet, and AfterChange runs with focused_ already set but before any
// scrolling.
bool TqsCustomVirtualTreeview::InternalSetFocusedNode(TqsVirtualTreeNode* node) {
    if (node == focused_) return true;
    TqsVirtualTreeNode* previous = focused_;
    if (BeforeChange) {
        bool allow = true;
        BeforeChange(previous, node, allow);
        if (!allow) return false;
    }
    focused_ = node;
    if (AfterChange) AfterChange(previous, node);
    // MakeVisible returns early for a row already in view, so it is the end of this scope that
    // repaints the moved highlight.
    TUpdateScope update(*this);
    if (node) node->MakeVisible();
    return true;
}

void TqsCustomVirtualTreeview::Reload() {
    TUpdateScope update(*this);
    // Both are cleared before their nodes are freed, and the focus callbacks are not called.
    focused_ = nullptr;
    topNode_ = nullptr;
    root_->FreeChildren();
    // Expand asks the creator only for a collapsed node without children, so the root's flag is
    // reset first.
    root_->expanded_ = 0;
    root_->Recalc();
    root_->Expand(false);
    topNode_ = root_->GetFirstChild();
    RecomputeScrollTop();
    UpdateScrollbars(true, true);
}

// ---- Offsets ----

TqsVirtualTreeNode* TqsCustomVirtualTreeview::FindNodeAtOffset(TqsVirtualTreeNode* subtree, int y, int top,
                                                                int& rowTop) {
    // Descends by stored subtree heights, skipping whole branches. With rows of 16 and a first
    // node showing two leaf children, y = 40 falls within its height of 48; the second child
    // starts at 32, so that child is returned with rowTop 32.
    QS_ASSERT(subtree && y >= top && y <= top + subtree->GetHeight(), kUnit);
    TqsVirtualTreeNode* node = subtree;
    for (;;) {
        const int ownHeight = node->GetOwnHeight();
        if (!node->IsExpanded() || y < top + ownHeight || node->GetChildCount() == 0) break;
        int childTop = top + ownHeight;
        TqsVirtualTreeNode* inside = nullptr;
        for (int i = 0; i < node->GetChildCount(); ++i) {
            TqsVirtualTreeNode* child = node->GetChild(i);
            if (y < childTop + child->GetHeight()) {
                inside = child;
                break;
            }
            childTop += child->GetHeight();
        }
        if (!inside) {
            // y is the subtree's bottom edge: its last row.
            inside = node->GetLastChild();
            childTop -= inside->GetHeight();
        }
        node = inside;
        top = childTop;
    }
    rowTop = top;
    return node;
}

// Returns null without a top row or when the tree has no rows. rowTop gets the start of the row
// found, which lies at or above the offset unless the offset is negative.
TqsVirtualTreeNode* TqsCustomVirtualTreeview::NodeNear(int offset, int& rowTop) {
    rowTop = 0;
    if (!topNode_) return nullptr;
    if (std::abs(offset - scrollTop_) < kNearDistance) {
        TqsVirtualTreeNode* node = topNode_;
        int top = scrollTop_;
        // Going up, the height taken off is that of the row entered; going down, the height added
        // is that of the row left.
        while (offset < top) {
            TqsVirtualTreeNode* previous = TqsVisibleNodeIterator::PrevVisible(node);
            if (!previous) break;
            node = previous;
            top -= node->GetOwnHeight();
        }
        while (top + node->GetOwnHeight() <= offset) {
            TqsVirtualTreeNode* next = TqsVisibleNodeIterator::NextVisible(node);
            if (!next) break;
            top += node->GetOwnHeight();
            node = next;
        }
        rowTop = top;
        return node;
    }
    // The last row ends at the root's height, so its start is that height less its own.
    if (offset >= root_->GetHeight()) {
        // The last visible row.
        TqsVirtualTreeNode* node = root_.get();
        int top = root_->GetHeight();
        while (node->IsExpanded() && node->GetChildCount() > 0) node = node->GetLastChild();
        top -= node->GetOwnHeight();
        rowTop = std::max(0, top);
        return node == root_.get() ? nullptr : node;
    }
    // Offsets of 1 or less, negative ones included, give the first row.
    if (offset > 1) {
        TqsVirtualTreeNode* node = FindNodeAtOffset(root_.get(), offset, 0, rowTop);
        return node == root_.get() ? nullptr : node;
    }
    rowTop = 0;
    return root_->GetFirstChild();
}

// ---- Scrolling ----

void TqsCustomVirtualTreeview::ScrollVertically(int code) {
    const int clientHeight = ClientHeight();
    if (topNode_) {
        switch (code) {
            case kScrollLineUp:
                if (TqsVirtualTreeNode* previous = TqsVisibleNodeIterator::PrevVisible(topNode_)) {
                    topNode_ = previous;
                    scrollTop_ -= previous->GetOwnHeight();
                }
                break;
            case kScrollLineDown:
                // The request is dropped once the tree's bottom lies above the window's bottom.
                if (root_->GetHeight() < scrollTop_ + clientHeight) return;
                if (TqsVirtualTreeNode* next = TqsVisibleNodeIterator::NextVisible(topNode_)) {
                    // The height of the row leaving the window is needed, so this comes before
                    // topNode_ is replaced.
                    scrollTop_ += topNode_->GetOwnHeight();
                    topNode_ = next;
                }
                break;
            case kScrollPageUp: {
                // Goes up by whole rows until the top is at or above the target. From 160, with
                // rows of 16 and a window of 100, the target is 60 and the top stops at 48.
                const int target = scrollTop_ - clientHeight;
                TqsVirtualTreeNode* node = topNode_;
                int top = scrollTop_;
                while (top > target) {
                    TqsVirtualTreeNode* previous = TqsVisibleNodeIterator::PrevVisible(node);
                    if (!previous) break;
                    node = previous;
                    top -= node->GetOwnHeight();
                }
                if (top == scrollTop_) return;
                topNode_ = node;
                scrollTop_ = top;
                break;
            }
            case kScrollPageDown: {
                // topNode_ advances in the loop while scrollTop_ waits for the final position. In
                // a long tree, starting at 0 with rows of 16 and a window of 100, the top stops at
                // 112, the first row start more than a window away.
                const int start = scrollTop_;
                int position = scrollTop_;
                for (;;) {
                    TqsVirtualTreeNode* next = TqsVisibleNodeIterator::NextVisible(topNode_);
                    if (!next || position - start > clientHeight || position + clientHeight >= root_->GetHeight())
                        break;
                    position += topNode_->GetOwnHeight();
                    topNode_ = next;
                }
                scrollTop_ = position;
                break;
            }
            case kScrollThumbPosition:
            case kScrollThumbTrack: {
                // The track position is snapped to the start of the row it falls in, so the top
                // row is shown whole.
                int top = 0;
                if (TqsVirtualTreeNode* node = NodeNear(vertical_->GetTrackPos(), top)) {
                    topNode_ = node;
                    scrollTop_ = top;
                }
                break;
            }
            case kScrollTop:
                topNode_ = root_->GetFirstChild();
                scrollTop_ = 0;
                break;
            case kScrollBottom: {
                // The last page: the tree's bottom inside the window, the
                // top row whole.
                int top = 0;
                // For a tree of 320 and a window of 100 the aim is 220. With rows of 16, the row
                // at 208 would leave the last 12 pixels out, so the next one, at 224, becomes the
                // top.
                TqsVirtualTreeNode* node = NodeNear(std::max(0, root_->GetHeight() - clientHeight), top);
                if (!node) break;
                if (top + clientHeight < root_->GetHeight())
                    if (TqsVirtualTreeNode* next = TqsVisibleNodeIterator::NextVisible(node)) {
                        top += node->GetOwnHeight();
                        node = next;
                    }
                topNode_ = node;
                scrollTop_ = top;
                break;
            }
            default: break;
        }
    }
    // Reached by the end-scroll code too, so the bar is given the real offset of the top row and
    // not the place where the thumb was dropped.
    UpdateScrollbars(false, true);
    InvalidateUnlessUpdating();
}

void TqsCustomVirtualTreeview::ScrollHorizontally(int code) {
    const int clientWidth = ClientWidth();
    int offset = horizontalOffset_;
    switch (code) {
        case kScrollLineUp: offset -= 5; break;
        case kScrollLineDown: offset += 5; break;
        // A page step keeps 5 pixels of the former view in sight.
        case kScrollPageUp: offset -= clientWidth - 5; break;
        case kScrollPageDown: offset += clientWidth - 5; break;
        case kScrollThumbPosition:
        case kScrollThumbTrack: offset = horizontal_->GetTrackPos(); break;
        case kScrollTop: offset = 0; break;
        // The clamp below cuts this down: content of 500 in a window of 200 gives 499 here and 300
        // after it, and content narrower than the window gives 0.
        case kScrollBottom: offset = root_->GetWidth() - 1; break;
        default: return;
    }
    // The content never slides off the window.
    offset = std::clamp(offset, 0, std::max(0, root_->GetWidth() - clientWidth));
    if (offset == horizontalOffset_) return;
    horizontalOffset_ = offset;
    UpdateScrollbars(true, false);
    InvalidateUnlessUpdating();
}

// The ranges are the root's stored width and height, so node sizes must be settled before the
// call.
void TqsCustomVirtualTreeview::UpdateScrollbars(bool horizontal, bool vertical) {
    auto update = [](IqsScrollbarWrapper& bar, int pos, int page, int max) {
        bar.BeginUpdate();
        bar.SetPos(pos);
        bar.SetPage(page);
        bar.SetMax(max);
        bar.EndUpdate();
    };
    if (horizontal) update(*horizontal_, horizontalOffset_, ClientWidth(), root_->GetWidth());
    if (vertical) update(*vertical_, scrollTop_, ClientHeight(), root_->GetHeight());
}

// ---- Painting ----

void TqsCustomVirtualTreeview::Paint(ICanvas& canvas) {
    const int width = ClientWidth();
    const int height = ClientHeight();
    canvas.SetFont(PaintFont());
    painter_->BeginPaint(canvas);
    try {
        int y = 0;
        if (!topNode_) {
            painter_->PaintBackground(nullptr, 0, nullptr, nullptr, canvas.ClipRect(), canvas);
        } else {
            // The painter is told of the row above even though it lies outside the window.
            TqsVirtualTreeNode* previous = TqsVisibleNodeIterator::PrevVisible(topNode_);
            TqsVirtualTreeNode* node = topNode_;
            while (node && y < height) {
                TqsVirtualTreeNode* next = TqsVisibleNodeIterator::NextVisible(node);
                // Rows are laid out from 0 and the last may reach below the window. The horizontal
                // offset plays no part in these rectangles.
                const TRect row{0, y, width, y + node->GetOwnHeight()};
                const int state = node == focused_ ? kNodeStateFocused : 0;
                canvas.SetClipRect(row);
                painter_->PaintBackground(node, state, next, previous, row, canvas);
                painter_->PaintNode(node, state, next, previous, row, canvas);
                canvas.RemoveClip();
                y = row.Bottom;
                previous = node;
                node = next;
            }
            if (y < height) painter_->PaintBackground(nullptr, 0, nullptr, nullptr, {0, y, width, height}, canvas);
        }
    } catch (...) {
        // EndPaint has to match BeginPaint even when a painter call throws, and the row's clip
        // must not outlast the failed row.
        canvas.RemoveClip();
        painter_->EndPaint(canvas);
        throw;
    }
    painter_->EndPaint(canvas);
}

// ---- Mouse and keys ----

int TqsCustomVirtualTreeview::HitTest(int x, int y, TqsVirtualTreeNode*& node, TRect& rowRect) {
    node = nullptr;
    rowRect = {};
    // Without a hit tester a click still focuses the window but reaches no node.
    if (!nodeHitTester_) return kHitNothing;
    const int width = ClientWidth();
    const int height = ClientHeight();
    int top = 0;
    for (TqsVirtualTreeNode* row = topNode_; row && top < height; row = TqsVisibleNodeIterator::NextVisible(row)) {
        // The edges are half open: with rows of 16, y = 16 belongs to the second row.
        const TRect rect{0, top, width, top + row->GetOwnHeight()};
        if (x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom) {
            const int code = nodeHitTester_->HitTestNode(*this, row, rect, x, y);
            if (code != kHitNothing) {
                node = row;
                rowRect = rect;
                return code;
            }
        }
        top = rect.Bottom;
    }
    return kHitNothing;
}

void TqsCustomVirtualTreeview::MouseDown(int x, int y, bool doubleClick) {
    if (window_) window_->FocusWindow();
    TqsVirtualTreeNode* node = nullptr;
    TRect rect;
    const int code = HitTest(x, y, node, rect);
    auto toggle = [](TqsVirtualTreeNode* each) {
        if (each->IsExpanded())
            each->Collapse(false);
        else
            each->Expand(false);
    };
    if (code == kHitExpandButton) {
        toggle(node);
    } else if (code == kHitRow) {
        {
            // Holds the count above zero around the scope inside InternalSetFocusedNode, so one
            // repaint comes at the end, also when BeforeChange refuses.
            TUpdateScope update(*this);
            InternalSetFocusedNode(node);
        }
        if (doubleClick) toggle(node);
    }
}

bool TqsCustomVirtualTreeview::KeyDown(TqsTreeKey key, bool control) {
    // Control with an arrow scrolls by one row and leaves the focus alone, so it is handled before
    // the plain arrows.
    if (control && (key == TqsTreeKey::Up || key == TqsTreeKey::Down)) {
        ScrollVertically(key == TqsTreeKey::Up ? kScrollLineUp : kScrollLineDown);
        return true;
    }
    switch (key) {
        case TqsTreeKey::PageUp: ScrollVertically(kScrollPageUp); return true;
        case TqsTreeKey::PageDown: ScrollVertically(kScrollPageDown); return true;
        case TqsTreeKey::Home: ScrollVertically(kScrollTop); return true;
        case TqsTreeKey::End: ScrollVertically(kScrollBottom); return true;
        case TqsTreeKey::Left:
            // The key counts as handled even when there is nothing to collapse.
            if (focused_ && focused_->IsExpanded()) focused_->Collapse(false);
            return true;
        case TqsTreeKey::Right:
            if (focused_ && !focused_->IsExpanded()) focused_->Expand(false);
            return true;
        case TqsTreeKey::Up:
        case TqsTreeKey::Down: {
            // Both calls return null for a null node, so without a focused node the arrows do
            // nothing.
            TqsVirtualTreeNode* target = key == TqsTreeKey::Up ? TqsVisibleNodeIterator::PrevVisible(focused_)
                                                               : TqsVisibleNodeIterator::NextVisible(focused_);
            if (target) InternalSetFocusedNode(target);
            return true;
        }
        case TqsTreeKey::Multiply:
            // The creator is asked for children at each new level, so this ends only when it stops
            // adding them.
            if (focused_) focused_->Expand(true);
            return true;
    }
    return false;
}

}  // namespace vessaro
