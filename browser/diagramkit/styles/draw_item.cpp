// Draw items: their record and their shapes.

#include "browser/diagramkit/styles/draw_item.h"

#include "browser/diagramkit/values/scaling.h"
#include "foundation/base/errors.h"

namespace vessaro {

// Stores a shape item and draws it with its pen and brush. Draw resolves the item's rectangle
// within bounds, converts it to screen coordinates and picks the canvas call by Shape. The simple
// shapes use that screen rectangle directly, while the diamond and the polygon compute their
// points in unscaled units and convert each one. Points are stored for every shape but matter only
// to the polygon.
void TDCDrawItem::WriteData(TDCValueWriter& writer) const {
    WriteBase(writer);
    writer.WriteInteger(Shape);
    WritePen(writer, Pen);
    WriteBrush(writer, Brush);
    writer.WriteInteger(static_cast<std::int32_t>(Points.size()));
    for (const TDCPointObj& point : Points) {
        WriteCoordinate(writer, point.X);
        WriteCoordinate(writer, point.Y);
    }
}

// Records of version 110 or lower carry no points, so the list is emptied first and stays empty
// for them. Reading a count there would take bytes that belong to the next field.
void TDCDrawItem::ReadData(TDCValueReader& reader, int version) {
    ReadBase(reader);
    Shape = static_cast<std::uint8_t>(reader.ReadInteger());
    Pen = ReadPen(reader);
    Brush = ReadBrush(reader);
    Points.clear();
    if (version > 110) {
        const std::int32_t count = reader.ReadInteger();
        // A point is six integers of at least two bytes each.
        reader.CheckCount(count, 12, "draw item's point count");
        // The count comes from the record, so it is checked before it decides how much memory is
        // reserved.
        Points.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            TDCPointObj point;
            point.X = ReadCoordinate(reader);
            point.Y = ReadCoordinate(reader);
            Points.push_back(point);
        }
    }
}

void TDCDrawItem::Draw(const TRect& bounds, const TDCPaintContext& context, TDCObject* parent) {
    const int w = bounds.Right - bounds.Left;
    const int h = bounds.Bottom - bounds.Top;
    const TRect r = GetItemRect(bounds, w, h);
    if (!Visible) return;
    ICanvas& canvas = context.Canvas;
    canvas.SetPen(CanvasPen(Pen));
    canvas.SetBrush(CanvasBrush(Brush));
    const double f = context.ScaleFactor;
    const TRect s = ScreenItemRect(bounds, r, context);
    // Takes unscaled diagram coordinates, in 64 bits so that sums of bounds and item offsets
    // cannot overflow before the conversion.
    auto screen = [&](std::int64_t x, std::int64_t y) {
        return TPoint{ToScreen(x, context.Offset.X, f), ToScreen(y, context.Offset.Y, f)};
    };
    switch (Shape) {
        case dsRectangle: canvas.Rectangle(s); break;
        // The corner size follows the zoom, so the corners keep their proportion to the rectangle.
        case dsRoundRect: canvas.RoundRect(s, ScaleByFactor(20, f), ScaleByFactor(20, f)); break;
        case dsEllipse: canvas.Ellipse(s); break;
        case dsLine:
            canvas.MoveTo({s.Left, s.Top});
            canvas.LineTo({s.Right, s.Bottom});
            break;
        case dsDiamond: {
            const std::int64_t left = std::int64_t{bounds.Left} + r.Left;
            const std::int64_t top = std::int64_t{bounds.Top} + r.Top;
            // Half the width and half the height lead to the middle of each side: a rectangle from
            // 10 to 50 has mx 20, which puts the top and bottom corners at 30.
            const std::int64_t mx = DCRound((static_cast<double>(r.Right) - r.Left) * 0.5);
            const std::int64_t my = DCRound((static_cast<double>(r.Bottom) - r.Top) * 0.5);
            canvas.Polygon({screen(left, top + my), screen(left + mx, top),
                            screen(std::int64_t{bounds.Left} + r.Right, top + my),
                            screen(left + mx, std::int64_t{bounds.Top} + r.Bottom)});
            break;
        }
        // Without a handler a custom shape draws nothing. The pen and brush are already set when
        // the handler runs.
        case dsCustom:
            if (OnDrawCustomDrawItem)
                OnDrawCustomDrawItem(canvas, DCRound(f * 100), context.Mode, context.Offset, s, parent, *this);
            break;
        case dsPolygon: {
            // Exactly 26 points still draw; 27 raise before any part of the polygon is drawn.
            if (Points.size() > kMaxPolygonPoints)
                throw EListError("List index out of bounds (" + std::to_string(kMaxPolygonPoints) +
                                 "): the polygon of draw item \"" + Name + "\" has " + std::to_string(Points.size()) +
                                 " points");
            std::vector<TPoint> points;
            // Points are resolved against the size of bounds, not of the item's rectangle, and
            // then moved by the item's left and top. With bounds 200 wide and the item's left at
            // 20, a point at 50% from the start lies at 120.
            for (const TDCPointObj& point : Points)
                points.push_back(screen(std::int64_t{bounds.Left} + r.Left + ResolveInSpan(point.X, w),
                                        std::int64_t{bounds.Top} + r.Top + ResolveInSpan(point.Y, h)));
            canvas.Polygon(points);
            break;
        }
        // Shape is read from the record unchecked, so an unknown code ends here and draws nothing.
        default: break;
    }
}

}  // namespace vessaro
