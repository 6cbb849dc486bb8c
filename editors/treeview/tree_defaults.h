#pragma once
// The tree view's default pluggable objects (shared instances), the base
// node-info provider that providers derive from, and the standard painter
// with its node hit tester.

#include "editors/treeview/virtual_treeview.h"

namespace vessaro {

// System colours the tree paints with.
inline constexpr TCanvasColor kTreeWindowColor = kCanvasWhite;
inline constexpr TCanvasColor kTreeWindowTextColor = kCanvasBlack;
inline constexpr TCanvasColor kTreeHighlightColor = CanvasRgb(0, 120, 215);
inline constexpr TCanvasColor kTreeHighlightTextColor = kCanvasWhite;
inline constexpr TCanvasColor kTreeButtonTextColor = kCanvasBlack;
inline constexpr TCanvasColor kTreeButtonShadowColor = CanvasRgb(128, 128, 128);

IntfPtr<IqsNodeCreator> DefaultNodeCreator();
IntfPtr<IqsNodeInfoProvider> DefaultNodeInfoProvider();
IntfPtr<IqsNodePainter> DefaultNodePainter();

// Width 100, height 16, no children.
class TqsDefaultNodeInfoProvider : public TInterfacedObject, public virtual IqsNodeInfoProvider {
public:
    int GetNodeWidth(TqsVirtualTreeNode*) override { return 100; }
    int GetNodeHeight(TqsVirtualTreeNode*) override { return 16; }
    bool HasChildren(TqsVirtualTreeNode*) override { return false; }
};

// Text "Text!", the tree's font, no image, the window colour.
class TqsTreeNodeInfo_Base : public TqsDefaultNodeInfoProvider, public IqsTreeViewNodeInfoProvider {
public:
    std::string GetText(TqsVirtualTreeNode*) override { return "Text!"; }
    TCanvasFont GetFont(TqsVirtualTreeNode* node) override;
    int GetImageIndex(TqsVirtualTreeNode*) override { return -1; }
    int GetSelectedImageIndex(TqsVirtualTreeNode* node) override { return GetImageIndex(node); }
    TCanvasColor GetColor(TqsVirtualTreeNode*) override { return kTreeWindowColor; }
    int GetSecondImageIndex(TqsVirtualTreeNode*) override { return -1; }
};

// Expand button, image and text per row, indented by level; also tells
// the button from the rest of the row.
class TqsStandardTreeViewNodePainter : public TInterfacedObject,
                                       public IqsNodePainter,
                                       public IqsTreeNodeHitTester {
public:
    static constexpr int kButtonSize = 9;
    static constexpr int kImageOffset = 14;
    static constexpr int kTextOffset = 22;

    // The tree must outlive the painter.
    TqsStandardTreeViewNodePainter(TqsVirtualTreeview& tree, IntfPtr<IqsTreeViewNodeInfoProvider> info);

    int LevelLeft(TqsVirtualTreeNode* node) const;
    int ImageLeft(TqsVirtualTreeNode* node) const { return LevelLeft(node) + kImageOffset; }
    int TextLeft(TqsVirtualTreeNode* node) const;

    void PaintNode(TqsVirtualTreeNode* node, int state, TqsVirtualTreeNode* next, TqsVirtualTreeNode* previous,
                   const TRect& rect, ICanvas& canvas) override;
    void PaintBackground(TqsVirtualTreeNode* node, int state, TqsVirtualTreeNode* next,
                         TqsVirtualTreeNode* previous, const TRect& rect, ICanvas& canvas) override;
    void BeginPaint(ICanvas&) override {}
    void EndPaint(ICanvas&) override {}
    int HitTestNode(TqsCustomVirtualTreeview& tree, TqsVirtualTreeNode* node, const TRect& rowRect, int x,
                    int y) override;

private:
    void PaintButton(ICanvas& canvas, int left, int top, bool expanded);

    TqsVirtualTreeview& tree_;
    IntfPtr<IqsTreeViewNodeInfoProvider> info_;
};

}  // namespace vessaro
