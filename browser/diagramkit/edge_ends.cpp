// Drawing the end shapes of styled edges.

#include "browser/diagramkit/edge_ends.h"

#include <cmath>

#include "browser/diagramkit/objects/geometry_helpers.h"
#include "browser/diagramkit/values/scaling.h"

namespace vessaro {

// Each base point lies twice the size back from the tip and once the size to one side, so the
// arrow is as wide as it is long. With before (0, 0), end (10, 0) and size 5, k is 0.5 and the
// points are A + (-10, 5) and A + (-10, -5).
void ArrowBasePoints(TPoint a, TPoint before, TPoint end, int size, TPoint& base1, TPoint& base2) {
    const double dx = static_cast<double>(end.X) - before.X;
    const double dy = static_cast<double>(end.Y) - before.Y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // A route segment of zero length has no direction; k = 0 avoids the division and puts both
    // base points on A, so the arrow shrinks to a point.
    const double k = length == 0.0 ? 0.0 : size / length;
    base1 = {DCRound(a.X + k * (-dy - 2 * dx)), DCRound(a.Y + k * (dx - 2 * dy))};
    base2 = {DCRound(a.X + k * (dy - 2 * dx)), DCRound(a.Y + k * (-dx - 2 * dy))};
}

namespace {

void OpenArrow(ICanvas& canvas, TPoint tip, TPoint base1, TPoint base2) {
    canvas.MoveTo(tip);
    canvas.LineTo(base1);
    canvas.MoveTo(tip);
    canvas.LineTo(base2);
}

// P moved by the step from `from` to `to`.
TPoint Moved(TPoint p, TPoint from, TPoint to) {
    // The sum starts from a 64-bit value, so the step cannot overflow an int before the result is
    // clamped.
    return {DCClamp(static_cast<std::int64_t>(p.X) + to.X - from.X), DCClamp(static_cast<std::int64_t>(p.Y) + to.Y - from.Y)};
}

void Circle(ICanvas& canvas, TPoint centre, int radius) {
    canvas.Ellipse({DCClamp(static_cast<std::int64_t>(centre.X) - radius),
                    DCClamp(static_cast<std::int64_t>(centre.Y) - radius),
                    DCClamp(static_cast<std::int64_t>(centre.X) + radius),
                    DCClamp(static_cast<std::int64_t>(centre.Y) + radius)});
}

}  // namespace

void PaintEdgeEnd(const TDCPaintContext& context, const TDCEdgeStyle& style, std::uint8_t kind, TPoint a,
                  TPoint before, TPoint end, TDCObject* edge) {
    ICanvas& canvas = context.Canvas;
    // A custom end leaves before any arrow geometry. Its handler gets A unscaled, in diagram
    // units, with the scale factor and offset to convert it itself; without a handler nothing is
    // drawn.
    if (kind == ekCustom) {
        if (style.OnDrawCustomEnd)
            style.OnDrawCustomEnd(canvas, context.ScaleFactor, context.Mode, context.DataUpdate, context.Offset, a, edge);
        return;
    }
    const int size = style.EndSize;
    TPoint base1;
    TPoint base2;
    // The base points are worked out in diagram units and converted afterwards, so arrows and
    // diamonds grow with the scale factor, while a circle takes the size directly as its radius in
    // pixels.
    ArrowBasePoints(a, before, end, size, base1, base2);
    auto screen = [&](TPoint p) {
        return TPoint{ToScreen(p.X, context.Offset.X, context.ScaleFactor),
                      ToScreen(p.Y, context.Offset.Y, context.ScaleFactor)};
    };
    const TPoint tip = screen(a);
    const TPoint b1 = screen(base1);
    const TPoint b2 = screen(base2);
    // The tip reflected across the base is the diamond's fourth corner: tip (100, 50) with base
    // points (90, 55) and (90, 45) gives (80, 50). When both base points coincide, MirrorPoint
    // returns the tip itself.
    const TPoint far = MirrorPoint(tip, b1, b2);
    switch (kind) {
        case ekArrow: canvas.Polygon({tip, b1, b2}); break;
        case ekOpenArrow: OpenArrow(canvas, tip, b1, b2); break;
        case ekCircle: Circle(canvas, tip, size); break;
        case ekDiamond:
        case ekDiamondAndArrow:
        case ekDiamondAndCircle:
            // The corners go round the outline in this order; with the far corner next to the tip
            // the sides would cross.
            canvas.Polygon({tip, b1, far, b2});
            // The second shape sits at the diamond's far corner: the arrow's
            // shape moved there, or the circle.
            if (kind == ekDiamondAndArrow) OpenArrow(canvas, far, Moved(b1, tip, far), Moved(b2, tip, far));
            if (kind == ekDiamondAndCircle) Circle(canvas, far, size);
            break;
        default: break;
    }
}

}  // namespace vessaro
