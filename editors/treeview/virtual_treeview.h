#pragma once
// The virtual tree view without a window toolkit: a tree whose nodes are
// made only when their parent is expanded, scrolled in pixels, hit-tested
// and painted row by row through pluggable objects. The window it lives in
// (IqsTreeviewWindow) gives the client size, shows the scroll bars and
// receives repaint requests; the Qt control hands its paint, mouse, key and
// scroll-bar events to the operations here.

#include <functional>
#include <memory>
#include <string>

#include "editors/treeview/scrollbar_wrapper.h"
#include "editors/treeview/tree_interfaces.h"
#include "editors/treeview/tree_node.h"

namespace vessaro {

// Walks the visible rows in order.
class TqsVisibleNodeIterator {
public:
    void SetCurrent(TqsVirtualTreeNode* node) { current_ = node; }
    TqsVirtualTreeNode* GetCurrent() const { return current_; }
    bool Next();
    bool Prev();

    static TqsVirtualTreeNode* NextVisible(TqsVirtualTreeNode* node);
    static TqsVirtualTreeNode* PrevVisible(TqsVirtualTreeNode* node);

private:
    TqsVirtualTreeNode* current_ = nullptr;
};

// The keys the control handles itself.
enum class TqsTreeKey { Up, Down, Left, Right, PageUp, PageDown, Home, End, Multiply };

class TqsCustomVirtualTreeview {
public:
    using TBeforeChange =
        std::function<void(TqsVirtualTreeNode* previous, TqsVirtualTreeNode* next, bool& allowChange)>;
    using TAfterChange = std::function<void(TqsVirtualTreeNode* previous, TqsVirtualTreeNode* next)>;

    // The window may be set later (SetWindow); without one the client is
    // empty and nothing is shown.
    explicit TqsCustomVirtualTreeview(IqsTreeviewWindow* window = nullptr);
    TqsCustomVirtualTreeview(const TqsCustomVirtualTreeview&) = delete;
    TqsCustomVirtualTreeview& operator=(const TqsCustomVirtualTreeview&) = delete;
    virtual ~TqsCustomVirtualTreeview();

    virtual std::string ClassName() const { return "TqsCustomVirtualTreeview"; }
    void SetWindow(IqsTreeviewWindow* window);
    IqsTreeviewWindow* GetWindow() const { return window_; }

    // ---- Pluggable objects (nil gives the default) ----
    void SetNodeCreator(IntfPtr<IqsNodeCreator> creator);
    void SetNodeInfoProvider(IntfPtr<IqsNodeInfoProvider> provider);
    void SetNodePainter(IntfPtr<IqsNodePainter> painter);
    void SetNodeHitTester(IntfPtr<IqsTreeNodeHitTester> tester) { nodeHitTester_ = std::move(tester); }
    IqsNodeCreator* GetNodeCreator() const { return creator_.get(); }
    IqsNodeInfoProvider* GetNodeInfoProvider() const { return provider_.get(); }
    IqsNodePainter* GetNodePainter() const { return painter_.get(); }
    IqsTreeNodeHitTester* GetNodeHitTester() const { return nodeHitTester_.get(); }

    // ---- State ----
    TqsVirtualTreeNode* GetRoot() const { return root_.get(); }
    TqsVirtualTreeNode* GetTopNode() const { return topNode_; }
    int GetScrollTop() const { return scrollTop_; }
    int GetHorizontalOffset() const { return horizontalOffset_; }
    TqsVirtualTreeNode* GetFocusedNode() const { return focused_; }
    IqsScrollbarWrapper& HorizontalScrollbar() { return *horizontal_; }
    IqsScrollbarWrapper& VerticalScrollbar() { return *vertical_; }
    int ClientWidth() const;
    int ClientHeight() const;
    bool IsUpdating() const { return updateCount_ > 0; }

    TBeforeChange BeforeChange;
    TAfterChange AfterChange;

    // ---- Operations ----
    void SetTopNode(TqsVirtualTreeNode* node);
    // Raises EqsFocusChangeAbort when BeforeChange refuses.
    void SetFocusedNode(TqsVirtualTreeNode* node);
    // False when BeforeChange refuses.
    virtual bool InternalSetFocusedNode(TqsVirtualTreeNode* node);
    // Frees every node and lets the node creator fill the first level.
    virtual void Reload();
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    void InvalidateUnlessUpdating();
    // The visible node whose row holds the offset, with its row top; nil
    // without a top node.
    TqsVirtualTreeNode* NodeNear(int offset, int& rowTop);
    static TqsVirtualTreeNode* FindNodeAtOffset(TqsVirtualTreeNode* subtree, int y, int top, int& rowTop);
    virtual void ScrollVertically(int code);
    virtual void ScrollHorizontally(int code);
    void UpdateScrollbars(bool horizontal, bool vertical);
    // Puts the scroll top back on the top node's row after sizes changed.
    void RecomputeScrollTop();

    // ---- Events from the window ----
    void Paint(ICanvas& canvas);
    // The row under the point with its rectangle and part (kHit* code);
    // nothing without a node hit tester.
    int HitTest(int x, int y, TqsVirtualTreeNode*& node, TRect& rowRect);
    void MouseDown(int x, int y, bool doubleClick);
    // True when the key was handled.
    bool KeyDown(TqsTreeKey key, bool control);

protected:
    virtual TCanvasFont PaintFont() const { return TCanvasFont(); }

private:
    friend class TqsVirtualTreeNode;

    IqsTreeviewWindow* window_;
    std::unique_ptr<TqsVirtualTreeNode> root_;
    TqsVirtualTreeNode* topNode_ = nullptr;
    int scrollTop_ = 0;
    int horizontalOffset_ = 0;
    TqsVirtualTreeNode* focused_ = nullptr;
    IntfPtr<IqsNodeCreator> creator_;
    IntfPtr<IqsNodeInfoProvider> provider_;
    IntfPtr<IqsNodePainter> painter_;
    IntfPtr<IqsTreeNodeHitTester> nodeHitTester_;
    IntfPtr<TqsScrollbarWrapper> horizontal_;
    IntfPtr<TqsScrollbarWrapper> vertical_;
    int updateCount_ = 0;
};

// The colours the standard painter paints with; a window sets them from
// its palette.
struct TqsTreeColors {
    TCanvasColor window = kCanvasWhite;
    TCanvasColor windowText = kCanvasBlack;
    TCanvasColor highlight = CanvasRgb(0, 120, 215);
    TCanvasColor highlightText = kCanvasWhite;
    TCanvasColor buttonText = kCanvasBlack;
    TCanvasColor buttonShadow = CanvasRgb(128, 128, 128);
};

// The tree view with a font, colours, images and an indent per level.
class TqsVirtualTreeview : public TqsCustomVirtualTreeview {
public:
    using TqsCustomVirtualTreeview::TqsCustomVirtualTreeview;
    std::string ClassName() const override { return "TqsVirtualTreeview"; }

    TCanvasFont Font;
    TqsTreeColors Colors;
    int Indent = 19;
    void SetImages(IntfPtr<IqsTreeImages> images) { images_ = std::move(images); }
    IqsTreeImages* GetImages() const { return images_.get(); }

protected:
    TCanvasFont PaintFont() const override { return Font; }

private:
    IntfPtr<IqsTreeImages> images_;
};

}  // namespace vessaro
