// The bare vertex: geometry, painting, hit testing, moving, resizing, its
// records.

#include "browser/diagramkit/custom_vertex.h"

#include "browser/diagramkit/objects/geometry_helpers.h"
#include "browser/diagramkit/values/scaling.h"

namespace vessaro {

// Keeps a vertex as four integer edges and derives the rest from them: the centre, the corner
// handles, the outline, hit areas and connection points. The constructor, MoveBy, ResizeBy and
// both readers change the edges and then run UpdateHandles, because the corner handles hold
// positions of their own that would otherwise go stale. Painting turns the edges into canvas
// coordinates, while hit tests and border geometry work in diagram units. The writers and readers
// share one field order, Id, Left, Top, Right, Bottom, and must change together.
TPoint StoredCentre(int left, int top, int right, int bottom) {
    // The width is taken in double and the sum in 64 bits, so extreme coordinates reach DCClamp
    // without overflowing int first. Left 10 and right 110 give 10 + 50 = 60.
    return {DCClamp(left + static_cast<std::int64_t>(DCRound((static_cast<double>(right) - left) * 0.5))),
            DCClamp(top + static_cast<std::int64_t>(DCRound((static_cast<double>(bottom) - top) * 0.5)))};
}

// A centre of (200, 100) gives Left 150, Top 75, Right 250, Bottom 125. The centre is widened to
// 64 bits before the offset, so a value near the int limit is clamped and does not wrap.
TDCCustomVertex::TDCCustomVertex(TPoint centre)
    : TDCObject(okVertex),
      Left(DCClamp(static_cast<std::int64_t>(centre.X) - 50)),
      Top(DCClamp(static_cast<std::int64_t>(centre.Y) - 25)),
      Right(DCClamp(static_cast<std::int64_t>(centre.X) + 50)),
      Bottom(DCClamp(static_cast<std::int64_t>(centre.Y) + 25)) {
    // The handles start at the origin and get their real places from UpdateHandles below. Each is
    // built with this vertex and the role that later tells it which corner it follows.
    for (std::uint8_t role : {hrTopLeft, hrTopRight, hrBottomRight, hrBottomLeft})
        Corners.push_back(std::make_unique<TDCHandle>(TPoint{}, this, role));
    // UpdateHandles is virtual, but during construction a derived override does not run. A derived
    // class that places more handles has to do so from its own constructor.
    TDCCustomVertex::UpdateHandles();
}

TPoint TDCCustomVertex::Centre() const { return StoredCentre(Left, Top, Right, Bottom); }

void TDCCustomVertex::PaintCorners(const TDCPaintContext& context) {
    // Corners belong to the screen view of a selected vertex, so other modes, such as the pmBitmap
    // used for the clipboard, leave them out.
    if (!Selected || context.Mode != pmScreen) return;
    for (const auto& corner : Corners) corner->Paint(context);
}

void TDCCustomVertex::Paint(const TDCPaintContext& context) {
    ICanvas& canvas = context.Canvas;
    // Only the pen's width is kept from the canvas, so a width set by the caller still counts,
    // while colour, style and mode are replaced.
    canvas.SetPen({context.Color, canvas.Pen().Width, TCanvasPenStyle::Solid, TCanvasPenMode::Copy});
    canvas.SetBrush({kCanvasWhite, TCanvasBrushStyle::Solid});
    const double f = context.ScaleFactor;
    canvas.Rectangle({ToScreen(Left, context.Offset.X, f), ToScreen(Top, context.Offset.Y, f),
                      ToScreen(Right, context.Offset.X, f), ToScreen(Bottom, context.Offset.Y, f)});
    // Painted last so that the handles lie over the filled rectangle.
    PaintCorners(context);
}

void TDCCustomVertex::PaintOutline(ICanvas& canvas, TCanvasColor color, double scaleFactor) {
    // With a NotXor pen, drawing the same outline twice restores the pixels.
    // TDCDiagramBox::MoveSelection depends on this: it calls once at the old place and once at the
    // new one.
    canvas.SetPen({color, 1, TCanvasPenStyle::Solid, TCanvasPenMode::NotXor});
    canvas.SetBrush({canvas.Brush().Color, TCanvasBrushStyle::Clear});
    canvas.Rectangle({ScaleByFactor(Left, scaleFactor), ScaleByFactor(Top, scaleFactor),
                      ScaleByFactor(Right, scaleFactor), ScaleByFactor(Bottom, scaleFactor)});
}

TDCObject* TDCCustomVertex::HitTest(TPoint point) {
    TDCObject* hit = PointInRect(point, Rect()) ? this : nullptr;
    // Corners are tested even when the point is outside the rectangle, and the loop does not stop
    // at a hit. Where handles overlap, the last in Corners wins.
    for (const auto& corner : Corners)
        if (corner->HitTest(point) != nullptr) hit = corner.get();
    return hit;
}

// Both edges of each axis shift by the same delta, so the size stays. The grab point plays no
// part.
void TDCCustomVertex::MoveBy(TPoint /*grab*/, TPoint delta) {
    Left += delta.X;
    Right += delta.X;
    Top += delta.Y;
    Bottom += delta.Y;
    // The attached edge ends take the same delta as the rectangle, which keeps them at the same
    // spot on the vertex. Null entries are skipped.
    for (TDCObject* end : Attached)
        if (end != nullptr) end->HandleMoveBy(delta);
    UpdateHandles();
}

bool TDCCustomVertex::InsideRect(const TRect& rect) const { return RectInsideRect(Rect(), rect); }

void TDCCustomVertex::WriteData(TDCValueWriter& writer) const {
    // CreateFromData reads these five integers back in exactly this order.
    for (std::int32_t value : {Id, Left, Top, Right, Bottom}) writer.WriteInteger(value);
}

void TDCCustomVertex::WriteText(TDCTextWriter& writer) const {
    writer.WriteNumbers({Id});
    writer.WriteNumbers({Left, Top, Right, Bottom});
}

namespace {

// Where segment AB crosses segment CD, both parameters in [0, 1].
bool SegmentsCross(TPoint a, TPoint b, TPoint c, TPoint d, TPoint& crossing) {
    // Solves a + t * r = c + u * s with cross products, in double. For A (0, 0), B (100, 0), C
    // (50, -20), D (50, 20) the denominator is 4000, t and u are both 0.5, and the crossing is
    // (50, 0).
    const double rx = static_cast<double>(b.X) - a.X, ry = static_cast<double>(b.Y) - a.Y;
    const double sx = static_cast<double>(d.X) - c.X, sy = static_cast<double>(d.Y) - c.Y;
    const double denominator = rx * sy - ry * sx;
    // Parallel segments give zero and count as not crossing, even when they lie on top of each
    // other. A segment of zero length ends here too.
    if (denominator == 0.0) return false;
    const double qx = static_cast<double>(c.X) - a.X, qy = static_cast<double>(c.Y) - a.Y;
    const double t = (qx * sy - qy * sx) / denominator;
    const double u = (qx * ry - qy * rx) / denominator;
    if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0) return false;
    crossing = {DCRound(a.X + t * rx), DCRound(a.Y + t * ry)};
    return true;
}

}  // namespace

TPoint TDCCustomVertex::BorderPoint(TPoint a, TPoint b) const {
    const TPoint corners[] = {{Left, Top}, {Right, Top}, {Right, Bottom}, {Left, Bottom}};
    TPoint result = b;
    // The modulo closes the outline, since side 3 runs from bottom-left back to top-left. With the
    // rectangle 0, 0, 100, 50, a segment from (50, 25) to (200, 25) gives (100, 25), while one
    // from (-10, 25) to (200, 25) crosses right and then left and gives (0, 25).
    for (int side = 0; side < 4; ++side) {
        TPoint crossing;
        if (SegmentsCross(a, b, corners[side], corners[(side + 1) % 4], crossing)) result = crossing;
    }
    return result;
}

TPoint TDCCustomVertex::ConnectPoint(TPoint point, TPoint origin) const {
    // Each axis is clamped on its own and an inside point stays where it is. With the rectangle 0,
    // 0, 100, 50, point (130, 20) and origin (50, 25), the clamped point is (100, 20) and the
    // result (50, -5).
    const int x = point.X < Left ? Left : (point.X > Right ? Right : point.X);
    const int y = point.Y < Top ? Top : (point.Y > Bottom ? Bottom : point.Y);
    return {x - origin.X, y - origin.Y};
}

// TDCDiagramBox::AddEdge passes in the centre, so an edge added to a bare vertex starts there.
void TDCCustomVertex::InitialConnectPoint(TPoint& /*point*/, TDCObject* /*other*/) const {}

void TDCCustomVertex::UpdateHandles() {
    for (const auto& corner : Corners) {
        // The corner is chosen by role and not by index, so the order of Corners does not matter
        // here. Bottom-right is the default case.
        switch (corner->Role) {
            case hrTopLeft: corner->SetPosition({Left, Top}); break;
            case hrTopRight: corner->SetPosition({Right, Top}); break;
            case hrBottomLeft: corner->SetPosition({Left, Bottom}); break;
            default: corner->SetPosition({Right, Bottom}); break;
        }
    }
}

void TDCCustomVertex::ResizeBy(int role, TPoint delta) {
    // The candidate edges are worked out in 64 bits, so a large delta cannot overflow before the
    // size checks below.
    const std::int64_t left = static_cast<std::int64_t>(Left) + delta.X;
    const std::int64_t right = static_cast<std::int64_t>(Right) + delta.X;
    const std::int64_t top = static_cast<std::int64_t>(Top) + delta.Y;
    const std::int64_t bottom = static_cast<std::int64_t>(Bottom) + delta.Y;
    // A corner moves its two edges together or not at all. With Left 0 and Right 100, dragging a
    // right corner by -90 is refused because 0 + 10 < 10 is false, even if the new height would be
    // fine; by -89 it passes the width check.
    switch (role) {
        case hrTopLeft:
            if (left < Right - 10LL && top < Bottom - 10LL) Left = DCClamp(left), Top = DCClamp(top);
            break;
        case hrTopRight:
            if (Left + 10LL < right && top < Bottom - 10LL) Right = DCClamp(right), Top = DCClamp(top);
            break;
        case hrBottomLeft:
            if (left < Right - 10LL && Top + 10LL < bottom) Left = DCClamp(left), Bottom = DCClamp(bottom);
            break;
        case hrBottomRight:
            if (Left + 10LL < right && Top + 10LL < bottom) Right = DCClamp(right), Bottom = DCClamp(bottom);
            break;
        default: return;
    }
    UpdateHandles();
}

std::unique_ptr<TDCCustomVertex> TDCCustomVertex::CreateFromData(TDCValueReader& reader,
                                                                 const TDCReadContext& /*context*/) {
    const std::int32_t id = reader.ReadInteger();
    // Each declarator is evaluated in full before the next, so the reads follow the written order.
    // Merging them into the arguments of one call would lose that guarantee.
    const std::int32_t left = reader.ReadInteger(), top = reader.ReadInteger();
    const std::int32_t right = reader.ReadInteger(), bottom = reader.ReadInteger();
    auto vertex = std::make_unique<TDCCustomVertex>(StoredCentre(left, top, right, bottom));
    // The constructor made a 100 x 50 rectangle round the centre, and the stored edges replace it
    // here. They are taken as read, without clamping.
    vertex->Left = left, vertex->Top = top, vertex->Right = right, vertex->Bottom = bottom;
    vertex->Id = id;
    // Moves the corners from the constructor's default rectangle to the stored one.
    vertex->UpdateHandles();
    return vertex;
}

std::unique_ptr<TDCCustomVertex> TDCCustomVertex::CreateFromText(TDCTextReader& reader,
                                                                 const TDCReadContext& /*context*/) {
    const std::int32_t id = reader.ReadNumber();
    // The Id is read first and on its own, matching the two WriteNumbers calls in WriteText.
    const std::vector<std::int32_t> r = reader.ReadNumbers(4);
    auto vertex = std::make_unique<TDCCustomVertex>(StoredCentre(r[0], r[1], r[2], r[3]));
    vertex->Left = r[0], vertex->Top = r[1], vertex->Right = r[2], vertex->Bottom = r[3];
    vertex->Id = id;
    vertex->UpdateHandles();
    return vertex;
}

}  // namespace vessaro
