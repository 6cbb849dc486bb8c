// Adjacent text areas: painting, outline, hit testing and moving.

#include "browser/diagramkit/objects/adjacent.h"

#include "browser/diagramkit/objects/geometry_helpers.h"
#include "browser/diagramkit/values/scaling.h"

namespace vessaro {

// The owner goes to the front of Attached, where AnchorSegment looks for the route, and the handle
// gets this object as its owner, so a dragged anchor finds its edge through two links. Until the
// first Paint the text rectangle is the anchor point alone.
TDCAdjacent::TDCAdjacent(TDCObject* owner, TPoint anchor)
    : TDCObject(okAdjacent),
      X(anchor.X),
      Y(anchor.Y),
      AnchorHandle(std::make_unique<TDCHandle>(anchor, this, hrAnchor)),
      TextRect{anchor.X, anchor.Y, anchor.X, anchor.Y} {
    Attached.push_back(owner);
}

void TDCAdjacent::Paint(const TDCPaintContext& context) {
    // With an empty text the rectangle keeps its last value and the anchor handle is not drawn,
    // even when selected.
    if (Text.empty()) return;
    ICanvas& canvas = context.Canvas;
    canvas.SetPen({kCanvasBlack, 1, TCanvasPenStyle::Clear, TCanvasPenMode::Copy});
    canvas.SetBrush({kCanvasWhite, TCanvasBrushStyle::Clear});
    TCanvasFont font;
    font.Name = "Arial";
    // The scaled font has to be set before the text is measured, since the width and height below
    // are used as screen pixels.
    font.Height = DCRound(FontHeightForPoints(10) * context.ScaleFactor);
    canvas.SetFont(font);
    const int sx = ToScreen(X, context.Offset.X, context.ScaleFactor);
    const int sy = ToScreen(Y, context.Offset.Y, context.ScaleFactor);
    const int w = canvas.TextWidth(Text);
    const int h = canvas.TextHeight(Text);
    const TRect rect{sx - DCRound(w * 0.5), sy - DCRound(h * 0.5), sx + DCRound(w * 0.5), sy + DCRound(h * 0.5)};
    canvas.Rectangle({rect.Left - 1, rect.Top - 1, rect.Right + 2, rect.Bottom + 2});
    canvas.TextOut({rect.Left + DCRound((rect.Right - rect.Left - w) * 0.5), rect.Top}, Text);
    // Hit testing and dragging work in diagram units, so the screen rectangle is converted back,
    // with the factor as a whole percentage: 1.5 becomes 150.
    const int percent = DCRound(context.ScaleFactor * 100);
    TextRect = {UnscaleValue(rect.Left, percent) + context.Offset.X, UnscaleValue(rect.Top, percent) + context.Offset.Y,
                UnscaleValue(rect.Right, percent) + context.Offset.X,
                UnscaleValue(rect.Bottom, percent) + context.Offset.Y};
    if (Selected) AnchorHandle->Paint(context);
}

// Inverting erases only what is drawn again in the same place, so the text and its anchor must not
// move between the two draws of a pair.
void TDCAdjacent::PaintOutline(ICanvas& canvas, TCanvasColor color, double scaleFactor) {
    if (Text.empty()) return;
    canvas.SetPen({color, 1, TCanvasPenStyle::Solid, TCanvasPenMode::NotXor});
    canvas.SetBrush({kCanvasWhite, TCanvasBrushStyle::Solid});
    canvas.Rectangle({ScaleByFactor(TextRect.Left, scaleFactor), ScaleByFactor(TextRect.Top, scaleFactor),
                      ScaleByFactor(TextRect.Right, scaleFactor), ScaleByFactor(TextRect.Bottom, scaleFactor)});
    canvas.SetPen({color, 1, TCanvasPenStyle::Dot, TCanvasPenMode::NotXor});
    canvas.MoveTo({ScaleByFactor(AnchorHandle->X, scaleFactor), ScaleByFactor(AnchorHandle->Y, scaleFactor)});
    canvas.LineTo({ScaleByFactor(X, scaleFactor), ScaleByFactor(Y, scaleFactor)});
}

// The text is asked first, so where it covers the anchor handle the text is taken. The handle
// answers whether or not it is shown.
TDCObject* TDCAdjacent::HitTest(TPoint point) {
    if (PointInRect(point, TextRect)) return this;
    return AnchorHandle->HitTest(point);
}

void TDCAdjacent::MoveBy(TPoint /*grab*/, TPoint delta) {
    X += delta.X;
    Y += delta.Y;
    // Paint refreshes the rectangle only at the next draw; shifting it here keeps hits and
    // outlines right until then.
    TextRect = {TextRect.Left + delta.X, TextRect.Top + delta.Y, TextRect.Right + delta.X, TextRect.Bottom + delta.Y};
}

// On false the two points are left as they were, so the caller must check the result before using
// them.
bool TDCAdjacent::AnchorSegment(TPoint& start, TPoint& end) const {
    if (Attached.empty() || Attached.front() == nullptr) return false;
    const std::vector<TPoint> route = Attached.front()->RoutePoints();
    if (route.size() < 2) return false;
    start = route[0];
    end = route[1];
    return true;
}

bool TDCAdjacent::InsideRect(const TRect& rect) const { return RectInsideRect(TextRect, rect); }

}  // namespace vessaro
