// The painted diagram view.

#include "browser/painted_view.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "browser/diagrams/rounding.h"
#include "browser/help_displayer.h"
#include "sourceanalysis/diagram/tree_diagram.h"

namespace vessaro {

namespace {

// Paints a laid-out tree onto a canvas at a zoom and turns mouse points back into nodes.
// SetMapping fixes the zoom and origin that the three conversion methods use, so it must run
// before them and again after Zoom or the scroll bars change. Paint draws the tree from its root
// and then the selection over it, while mouse moves redraw only single nodes. The extent is cached
// and sets the scroll ranges. Scaling is done in 64 bits or double and clamped back to int.
int Clamped(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// A setting restored when the scope ends, also when a step raises.
class ScrollOffsetScope {
public:
    explicit ScrollOffsetScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~ScrollOffsetScope() { flag_ = false; }
    ScrollOffsetScope(const ScrollOffsetScope&) = delete;
    ScrollOffsetScope& operator=(const ScrollOffsetScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

const Tqs_TreeNodeView_VisualSettings& NormalNodeSettings() {
    static const Tqs_TreeNodeView_VisualSettings settings;
    return settings;
}

const Tqs_TreeNodeView_VisualSettings& HighlightedNodeSettings() {
    // Built once, at the first call. Only the box colour differs from the normal settings, so a
    // highlighted and a normal redraw cover the same area.
    static const Tqs_TreeNodeView_VisualSettings settings = [] {
        Tqs_TreeNodeView_VisualSettings red;
        red.NodeColor = 0x0000FF;
        return red;
    }();
    return settings;
}

// Neither paints nor drops the cached extent, which depends on the drawing and not on the surface.
void TqsDiagram::Attach(ICanvas* canvas, int width, int height) {
    canvas_ = canvas;
    canvasWidth_ = width;
    canvasHeight_ = height;
}

TRect TqsDiagram::GetExtent() {
    // Replacing the drawing does not clear this flag, so whoever does so must call RecomputeExtent
    // or ScrollHome to get a fresh extent.
    if (!extentValid_) RecomputeExtent();
    return extent_;
}

void TqsDiagram::RecomputeExtent() {
    // Stored before the ranges are updated, because UpdateScrollRanges reads extent_ directly.
    extent_ = ComputeExtent();
    extentValid_ = true;
    UpdateScrollRanges();
}

void TqsDiagram::UpdateScrollRanges() {
    if (!setScrollRanges) return;
    const int zoom = std::max(1, Zoom);
    // Only the right and bottom edges count, taking the drawing to start at 0. A right edge of 800
    // at zoom 150 gives a range of 1200.
    setScrollRanges(Clamped(static_cast<std::int64_t>(extent_.Right) * zoom / 100),
                    Clamped(static_cast<std::int64_t>(extent_.Bottom) * zoom / 100));
}

void TqsDiagram::ReadScrollPosition() {
    const TPoint bars = scrollPosition ? scrollPosition() : TPoint{};
    // Zoom is a public field, so a value below 1 is taken as 1 to keep the divisions below valid.
    const int zoom = std::max(1, Zoom);
    ScrollX = Clamped(static_cast<std::int64_t>(bars.X) * 100 / zoom);
    ScrollY = Clamped(static_cast<std::int64_t>(bars.Y) * 100 / zoom);
}

void TqsDiagram::SetMapping() {
    origin_ = TPoint{};
    if (UseScrollOffset) {
        ReadScrollPosition();
        origin_ = TPoint{-ScrollX, -ScrollY};
    }
    // A copy, so a later change of Zoom has no effect on the conversions until SetMapping runs
    // again.
    mappedZoom_ = std::max(1, Zoom);
}

int TqsDiagram::LogicalToDeviceSize(int size) const {
    return Clamped(RoundHalfEven(static_cast<double>(size) * mappedZoom_ / 100.0));
}

TPoint TqsDiagram::LogicalToDevice(TPoint point) const {
    // Scales first, then adds the origin: x 50 at zoom 200 with origin -30 gives 100 - 30 = 70.
    // DeviceToLogical undoes it in reverse order: (70 + 30) * 100 / 200 = 50.
    return TPoint{Clamped(static_cast<std::int64_t>(origin_.X) + LogicalToDeviceSize(point.X)),
                  Clamped(static_cast<std::int64_t>(origin_.Y) + LogicalToDeviceSize(point.Y))};
}

TPoint TqsDiagram::DeviceToLogical(TPoint point) const {
    const auto back = [this](int device, int origin) {
        return Clamped(RoundHalfEven((static_cast<double>(device) - origin) * 100.0 / mappedZoom_));
    };
    return TPoint{back(point.X, origin_.X), back(point.Y, origin_.Y)};
}

void TqsDiagram::EraseBackground() {
    if (!canvas_) return;
    canvas_->SetBrush(TCanvasBrush{kCanvasWhite, TCanvasBrushStyle::Solid});
    // Covers the clip rectangle the canvas reports, not the stored width and height.
    canvas_->FillRect(canvas_->ClipRect());
}

void TqsDiagram::Reset() {
    EraseBackground();
    ScrollX = 0;
    ScrollY = 0;
}

void TqsDiagram::Paint() {
    EraseBackground();
    SetMapping();
}

void TqsDiagram::Resize(int width, int height) {
    canvasWidth_ = width;
    canvasHeight_ = height;
    // A virtual call, so a derived view redraws its whole content here.
    Paint();
}

TRect TqsVisualTreeDiagram::ComputeExtent() { return TreeDiagram ? TreeDiagram->GetBounds() : TRect{}; }

void TqsVisualTreeDiagram::Reset() {
    TqsDiagram::Reset();
    // These point into a tree the view does not own. Dropping them keeps the next mouse move from
    // redrawing nodes of a diagram that has been replaced.
    hovered_ = nullptr;
    previousHovered_ = nullptr;
    EraseBackground();
}

void TqsVisualTreeDiagram::Paint() {
    EraseBackground();
    // With the flag off the origin stays at 0, 0. It also stays off afterwards, so NodeAtDevice
    // maps points the same way as this painting.
    UseScrollOffset = false;
    SetMapping();
    // DrawSubtree uses the canvas without a test of its own, so this check must stay ahead of it.
    if (!canvas_) return;
    if (TreeDiagram && TreeDiagram->Root()) DrawSubtree(*TreeDiagram->Root());
    if (Selected) DrawSelection(*Selected);
}

void TqsVisualTreeDiagram::DrawSubtree(const TqsTreeDiagramNode& root) {
    // Walked with a stack of its own: a deep tree from a file needs no deep
    // recursion. Each node's edges, then the node, then its subtrees.
    std::vector<const TqsTreeDiagramNode*> pending{&root};
    while (!pending.empty()) {
        const TqsTreeDiagramNode& node = *pending.back();
        pending.pop_back();
        for (int i = 0; i < node.ChildCount(); ++i) {
            const TqsTreeDiagramNode& child = *node.GetChild(i);
            // The current pen is copied and only its colour changed, so width and style carry over
            // from whatever was drawn before.
            TCanvasPen pen = canvas_->Pen();
            pen.Color = NormalNodeSettings().LineColor;
            canvas_->SetPen(pen);
            if (!child.Diagram() || child.Diagram()->Horizontal) {
                // Centres at most 1 unit apart are joined by a straight line: with the parent at
                // 40, a child at 41 is met at 40, but a child at 42 is met at 42.
                const int y = std::abs(child.CentreY() - node.CentreY()) > 1 ? child.CentreY() : node.CentreY();
                canvas_->MoveTo(LogicalToDevice({node.Right, node.CentreY()}));
                canvas_->LineTo(LogicalToDevice({child.Left, y}));
            } else {
                const int x = std::abs(child.CentreX() - node.CentreX()) > 1 ? child.CentreX() : node.CentreX();
                canvas_->MoveTo(LogicalToDevice({node.CentreX(), node.Bottom}));
                canvas_->LineTo(LogicalToDevice({x, child.Top}));
            }
        }
        // Drawn after its outgoing edges, and after the incoming one that its parent drew earlier,
        // so the box lies over the line ends.
        DrawNode(node, NormalNodeSettings());
        // Pushed last to first, so the first child is on top of the stack and its whole subtree is
        // drawn before the second child.
        for (int i = node.ChildCount() - 1; i >= 0; --i) pending.push_back(node.GetChild(i));
    }
}

void TqsVisualTreeDiagram::DrawNode(const TqsTreeDiagramNode& node, const Tqs_TreeNodeView_VisualSettings& settings) {
    if (!canvas_) return;
    TCanvasPen pen = canvas_->Pen();
    pen.Color = settings.BorderColor;
    canvas_->SetPen(pen);
    canvas_->SetBrush(TCanvasBrush{settings.ShadowColor, TCanvasBrushStyle::Solid});
    // The shadow is the same rectangle moved right and down in logical units, so it grows with the
    // zoom. The box painted next leaves only its right and bottom strips visible.
    const int shadow = settings.ShadowOffset;
    canvas_->Rectangle(TRect{LogicalToDevice({node.Left + shadow, node.Top + shadow}).X,
                             LogicalToDevice({node.Left + shadow, node.Top + shadow}).Y,
                             LogicalToDevice({node.Right + shadow, node.Bottom + shadow}).X,
                             LogicalToDevice({node.Right + shadow, node.Bottom + shadow}).Y});
    canvas_->SetBrush(TCanvasBrush{settings.NodeColor, TCanvasBrushStyle::Solid});
    const TPoint topLeft = LogicalToDevice({node.Left, node.Top});
    const TPoint bottomRight = LogicalToDevice({node.Right, node.Bottom});
    canvas_->Rectangle(TRect{topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y});
    TCanvasFont font;
    font.Name = settings.FontName;
    // Kept at -1 or below, so a small zoom cannot round the height to 0.
    font.Height = std::min(-1, LogicalToDeviceSize(FontHeightForPoints(settings.FontSize)));
    font.Color = settings.FontColor;
    canvas_->SetFont(font);
    const std::string name = node.GetName();
    const TPoint centre = LogicalToDevice({node.CentreX(), node.CentreY()});
    // The name's cell is not filled: the box shows through.
    canvas_->SetBrush(TCanvasBrush{settings.NodeColor, TCanvasBrushStyle::Clear});
    // Measured after SetFont, so the size is that of the zoomed text. A name 60 wide around centre
    // 100 starts at 70.
    canvas_->TextOut({centre.X - canvas_->TextWidth(name) / 2, centre.Y - canvas_->TextHeight(name) / 2}, name);
}

void TqsVisualTreeDiagram::DrawSelection(const TqsTreeDiagramNode& node) {
    if (!canvas_) return;
    const int offset = NormalNodeSettings().ShadowOffset;
    TCanvasPen pen = canvas_->Pen();
    pen.Color = 0x0000FF;
    pen.Width = 2;
    canvas_->SetPen(pen);
    canvas_->SetBrush(TCanvasBrush{kCanvasWhite, TCanvasBrushStyle::Clear});
    const TPoint topLeft = LogicalToDevice({node.Left - 5, node.Top - 5});
    // The outline keeps 5 units clear of the box and also encloses the shadow: with a shadow
    // offset of 5, a box from 10 to 110 is outlined from 5 to 120.
    const TPoint bottomRight = LogicalToDevice({node.Right + 5 + offset, node.Bottom + 5 + offset});
    canvas_->Rectangle(TRect{topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y});
    // Later drawing copies the current pen and changes only its colour, so a width left at 2 would
    // thicken the edges and borders that follow.
    pen.Width = 1;
    canvas_->SetPen(pen);
}

void TqsVisualTreeDiagram::ScrollHome() {
    ScrollX = 0;
    ScrollY = 0;
    RecomputeExtent();
    UpdateScrollRanges();
    // Read last, so the scroll fields end as the position the host's bars report after the new
    // ranges are set.
    ReadScrollPosition();
}

TqsTreeDiagramNode* TqsVisualTreeDiagram::NodeAtDevice(int x, int y) {
    // Mapped afresh, since Zoom or the bars may have changed since the last painting.
    SetMapping();
    if (!TreeDiagram || !TreeDiagram->Root()) return nullptr;
    return TreeDiagram->Root()->NodeAt(DeviceToLogical({x, y}));
}

void TqsVisualTreeDiagram::MouseDown(TMouseButton button, int shift, int x, int y) {
    TqsTreeDiagramNode* node = NodeAtDevice(x, y);
    if (!node) return;
    // The name is copied: the jump's box may run a loop that replaces the
    // diagram.
    const std::string name = node->GetName();
    if (button == TMouseButton::Left && HelpDisplayer) HelpDisplayer->ShowClass(name);
    if (OnNodeClick) OnNodeClick(*node, button, shift, x, y);
}

void TqsVisualTreeDiagram::MouseMove(int, int x, int y) {
    TqsTreeDiagramNode* node = NodeAtDevice(x, y);
    {
        const ScrollOffsetScope scope(UseScrollOffset);
        // The origin read here stays in force after the scope ends, so the redraws below are
        // shifted by the scroll position.
        SetMapping();
    }
    // Moving from A to B and then to C redraws A once more as normal, then B as normal, then C
    // highlighted. The last test avoids drawing one node twice.
    if (previousHovered_ && previousHovered_ != node && previousHovered_ != hovered_) DrawNormal(*previousHovered_);
    if (hovered_ && hovered_ != node) DrawNormal(*hovered_);
    if (node && node != hovered_) DrawHighlighted(*node);
    // Shifted only after the comparisons above, which need the old values. Moving within one node
    // highlights nothing again.
    previousHovered_ = hovered_;
    hovered_ = node;
}

}  // namespace vessaro
