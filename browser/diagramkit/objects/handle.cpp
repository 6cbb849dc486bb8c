// Handles: painting, hit testing and dragging by role.

#include "browser/diagramkit/objects/handle.h"

#include <cmath>

#include "browser/diagramkit/objects/adjacent.h"
#include "browser/diagramkit/objects/geometry_helpers.h"
#include "browser/diagramkit/values/scaling.h"

namespace vessaro {

// A null owner is stored as well, so Owner() can return null and its users check for that.
TDCHandle::TDCHandle(TPoint position, TDCObject* owner, std::uint8_t role)
    : TDCObject(okHandle), Role(role), X(position.X), Y(position.Y) {
    Attached.push_back(owner);
}

void TDCHandle::SetPosition(TPoint point) {
    X = point.X;
    Y = point.Y;
}

void TDCHandle::Paint(const TDCPaintContext& context) {
    const int sx = ToScreen(X, context.Offset.X, context.ScaleFactor);
    const int sy = ToScreen(Y, context.Offset.Y, context.ScaleFactor);
    context.Canvas.SetPen({context.Color, 1, TCanvasPenStyle::Solid, TCanvasPenMode::Copy});
    context.Canvas.SetBrush({context.Color, TCanvasBrushStyle::Solid});
    // The square keeps its pixel size at any scale, while HitRect is in diagram units, so on the
    // screen the area that can be hit grows and shrinks with the scale.
    context.Canvas.Rectangle({sx - 4, sy - 4, sx + 5, sy + 5});
}

void TDCHandle::PaintOutline(ICanvas& canvas, TCanvasColor color, double scaleFactor) {
    TDCObject* owner = Owner();
    if (owner == nullptr) return;
    // An edge may draw just the part next to this handle; if it returns false, the owner's whole
    // outline is drawn.
    if (owner->Kind == okEdge && owner->PaintOutlineAt(canvas, *this, color, scaleFactor)) return;
    owner->PaintOutline(canvas, color, scaleFactor);
}

TDCObject* TDCHandle::HitTest(TPoint point) { return PointInRect(point, HitRect()) ? this : nullptr; }

bool TDCHandle::InsideRect(const TRect& rect) const { return RectInsideRect(HitRect(), rect); }

void TDCHandle::HandleMoveBy(TPoint delta) {
    X += delta.X;
    Y += delta.Y;
    // The owner is told only after the position has changed, so it re-centres its label and text
    // boxes on the new route. Corner and anchor handles do not report here.
    if (Role <= hrLast && Owner() != nullptr) Owner()->RouteHandleMoved(*this);
}

// The comparisons rely on the numbering of the roles: 0 to 2 move freely, 3 to 6 leave the move to
// the owner's ResizeBy, 7 slides along a segment.
void TDCHandle::MoveBy(TPoint /*grab*/, TPoint delta) {
    if (Role <= hrLast) {
        HandleMoveBy(delta);
    } else if (Role <= hrBottomRight) {
        if (Owner() != nullptr) Owner()->ResizeBy(Role, delta);
    } else if (Role == hrAnchor) {
        // The anchor slides along the first segment of the adjacent's edge.
        auto* adjacent = dynamic_cast<TDCAdjacent*>(Owner());
        if (adjacent == nullptr || adjacent->Attached.empty() || adjacent->Attached.front() == nullptr) return;
        TPoint a;
        TPoint b;
        if (!adjacent->AnchorSegment(a, b)) return;
        const TPoint foot = ProjectPoint({X + delta.X, Y + delta.Y}, a, b);
        // DistanceToSegment gives 999 for a foot on or beyond an end of the segment, so the anchor
        // then stays where it was.
        if (DistanceToSegment(foot, a, b) == 0) SetPosition(foot);
        const double length = std::hypot(static_cast<double>(b.X) - a.X, static_cast<double>(b.Y) - a.Y);
        // Computed from the position the handle really has, moved or not: 25 along a segment of
        // length 100 gives 0.25. A segment without length gives 0.
        adjacent->Ratio =
            length == 0.0 ? 0.0 : std::hypot(static_cast<double>(X) - a.X, static_cast<double>(Y) - a.Y) / length;
    }
}

void TDCHandle::SnapToOwner(TPoint point) {
    if (Role != hrFirst && Role != hrLast) return;
    TDCObject* owner = Owner();
    TDCObject* end = owner == nullptr ? nullptr : owner->RouteEnd(Role);
    if (end == nullptr) return;
    // ConnectPoint returns a displacement, not a place. By default a handle at (10, 10) released
    // at (40, 30) moves by (30, 20). Going through HandleMoveBy also lets the edge follow the
    // change.
    HandleMoveBy(end->ConnectPoint(point, {X, Y}));
}

}  // namespace vessaro
