// The tree view's default objects and its standard painter.

#include "editors/treeview/tree_defaults.h"

namespace vessaro {

namespace {

class TqsDefaultNodeCreator : public TInterfacedObject, public IqsNodeCreator {
public:
    void CreateChildren(TqsVirtualTreeNode*) override {}
};

class TqsDefaultNodePainter : public TInterfacedObject, public IqsNodePainter {
public:
    void PaintNode(TqsVirtualTreeNode*, int, TqsVirtualTreeNode*, TqsVirtualTreeNode*, const TRect& rect,
                   ICanvas& canvas) override {
        Fill(rect, canvas);
        canvas.TextOut({rect.Left, rect.Top}, "Dummy NodePainter");
    }
    void PaintBackground(TqsVirtualTreeNode*, int, TqsVirtualTreeNode*, TqsVirtualTreeNode*, const TRect& rect,
                         ICanvas& canvas) override {
        Fill(rect, canvas);
    }
    void BeginPaint(ICanvas&) override {}
    void EndPaint(ICanvas&) override {}

private:
    // Uses the fixed window color, since this painter is shared and holds no tree whose Colors it
    // could read.
    static void Fill(const TRect& rect, ICanvas& canvas) {
        canvas.SetBrush({kTreeWindowColor, TCanvasBrushStyle::Solid});
        canvas.FillRect(rect);
    }
};

}  // namespace

// The instance is made on the first call and its static reference keeps it alive, so every caller
// shares one object; it must not hold state that belongs to one tree.
IntfPtr<IqsNodeCreator> DefaultNodeCreator() {
    static const IntfPtr<IqsNodeCreator> instance(new TqsDefaultNodeCreator);
    return instance;
}

IntfPtr<IqsNodeInfoProvider> DefaultNodeInfoProvider() {
    static const IntfPtr<IqsNodeInfoProvider> instance(new TqsDefaultNodeInfoProvider);
    return instance;
}

IntfPtr<IqsNodePainter> DefaultNodePainter() {
    static const IntfPtr<IqsNodePainter> instance(new TqsDefaultNodePainter);
    return instance;
}

// The font comes from the node's tree; a null node, or a tree of another class, gets a default
// font.
TCanvasFont TqsTreeNodeInfo_Base::GetFont(TqsVirtualTreeNode* node) {
    if (auto* tree = node ? dynamic_cast<TqsVirtualTreeview*>(node->GetTree()) : nullptr) return tree->Font;
    return TCanvasFont();
}

TqsStandardTreeViewNodePainter::TqsStandardTreeViewNodePainter(TqsVirtualTreeview& tree,
                                                               IntfPtr<IqsTreeViewNodeInfoProvider> info)
    : tree_(tree), info_(std::move(info)) {}

// In window coordinates, so it shrinks as the tree scrolls right and can be negative. With an
// indent of 19 and no offset, level 1 starts at 2 + 19 = 21.
int TqsStandardTreeViewNodePainter::LevelLeft(TqsVirtualTreeNode* node) const {
    return 2 - tree_.GetHorizontalOffset() + tree_.Indent * node->GetLevel();
}

int TqsStandardTreeViewNodePainter::TextLeft(TqsVirtualTreeNode* node) const {
    return tree_.GetImages() ? ImageLeft(node) + kTextOffset : ImageLeft(node);
}

void TqsStandardTreeViewNodePainter::PaintNode(TqsVirtualTreeNode* node, int state, TqsVirtualTreeNode*,
                                               TqsVirtualTreeNode*, const TRect& rect, ICanvas& canvas) {
    const int levelLeft = LevelLeft(node);
    if (info_->HasChildren(node)) PaintButton(canvas, levelLeft, rect.Top + 4, node->IsExpanded());
    const bool focused = (state & kNodeStateFocused) != 0;
    if (IqsTreeImages* images = tree_.GetImages()) {
        const int index = focused ? info_->GetSelectedImageIndex(node) : info_->GetImageIndex(node);
        // A negative index means no picture, but the text does not move left, because TextLeft
        // only asks whether the tree has images at all.
        if (index >= 0) images->Draw(canvas, ImageLeft(node), rect.Top, index);
    }
    const std::string text = info_->GetText(node);
    const int textLeft = TextLeft(node);
    // Starts from the canvas's current font and changes only the color, so the font chosen by the
    // caller is kept.
    TCanvasFont font = canvas.Font();
    if (focused) {
        canvas.SetBrush({tree_.Colors.highlight, TCanvasBrushStyle::Solid});
        // The highlight reaches 2 past the text on both sides: text at 57 that is 21 wide gives 55
        // to 80. Measuring before SetFont is fine because only the color differs.
        canvas.FillRect({textLeft - 2, rect.Top, textLeft + canvas.TextWidth(text) + 2, rect.Bottom});
        font.Color = tree_.Colors.highlightText;
    } else {
        canvas.SetBrush({tree_.Colors.window, TCanvasBrushStyle::Solid});
        font.Color = tree_.Colors.windowText;
    }
    canvas.SetFont(font);
    canvas.TextOut({textLeft, rect.Top + 1}, text);
}

void TqsStandardTreeViewNodePainter::PaintButton(ICanvas& canvas, int left, int top, bool expanded) {
    // A flat square with a thin shadow edge, a minus bar, and the plus's
    // upright bar while collapsed.
    canvas.SetPen({tree_.Colors.buttonShadow, 1, TCanvasPenStyle::Solid, TCanvasPenMode::Copy});
    canvas.SetBrush({tree_.Colors.window, TCanvasBrushStyle::Solid});
    canvas.Rectangle({left, top, left + kButtonSize, top + kButtonSize});
    canvas.SetBrush({tree_.Colors.buttonText, TCanvasBrushStyle::Solid});
    // In a button at 2,4 the minus covers 4,8 to 9,9, which leaves 2 free on either side of its 5
    // pixels.
    canvas.FillRect({left + 2, top + 4, left + 7, top + 5});
    if (!expanded) canvas.FillRect({left + 4, top + 2, left + 5, top + 7});
}

void TqsStandardTreeViewNodePainter::PaintBackground(TqsVirtualTreeNode*, int, TqsVirtualTreeNode*,
                                                     TqsVirtualTreeNode*, const TRect& rect, ICanvas& canvas) {
    canvas.SetBrush({tree_.Colors.window, TCanvasBrushStyle::Solid});
    canvas.FillRect(rect);
}

// Only x and the node's level count; the caller has already found the row. A node without children
// still reports kHitExpandButton in the button zone.
int TqsStandardTreeViewNodePainter::HitTestNode(TqsCustomVirtualTreeview&, TqsVirtualTreeNode* node, const TRect&,
                                                int x, int) {
    const int levelLeft = LevelLeft(node);
    if (x < levelLeft - 5) return kHitLeftOfButton;
    if (x <= levelLeft + 15) return kHitExpandButton;
    return kHitRow;
}

}  // namespace vessaro
