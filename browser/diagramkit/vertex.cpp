// The styled vertex: made from a library style, painted by its items,
// resized by its style's rule, and its records.

#include "browser/diagramkit/vertex.h"

#include <cmath>
#include <cstdlib>

#include "browser/diagramkit/data_object_records.h"
#include "browser/diagramkit/objects/geometry_helpers.h"
#include "browser/diagramkit/values/scaling.h"

namespace vessaro {

// The base class first makes its rectangle from the centre. A null library or an unknown name
// leaves that rectangle and the default style in place.
TDCVertex::TDCVertex(TPoint centre, const TDCStyleLibrary* library, const std::string& styleName)
    : TDCCustomVertex(centre) {
    const TDCVertexStyle* found = library == nullptr ? nullptr : library->FindVertexStyle(styleName);
    if (found != nullptr) {
        Style = *found;
        // The sums are taken in 64 bits, so a centre near the end of the int range cannot overflow
        // before DCClamp. Right and Bottom start from Left and Top plus the whole size, so only
        // one side is rounded: centre 200 and width 100 give 150 to 250.
        Left = DCClamp(static_cast<std::int64_t>(centre.X) - DCRound(Style.Width * 0.5));
        Top = DCClamp(static_cast<std::int64_t>(centre.Y) - DCRound(Style.Height * 0.5));
        Right = DCClamp(static_cast<std::int64_t>(Left) + Style.Width);
        Bottom = DCClamp(static_cast<std::int64_t>(Top) + Style.Height);
    }
    Style.LayoutItems(Rect());
    UpdateHandles();
}

// The items are not laid out here but at the next Paint. Under a fixed style the rectangle also
// takes the new size, its top left corner staying put; under the other modes it is kept.
void TDCVertex::AssignStyle(const TDCVertexStyle& style) {
    Style = style;
    UpdateHandles();
}

TRect TDCVertex::ConnectArea() const {
    return {CoordValue(Style.AreaLeft, Left, Right), CoordValue(Style.AreaTop, Top, Bottom),
            CoordValue(Style.AreaRight, Left, Right), CoordValue(Style.AreaBottom, Top, Bottom)};
}

// Draw items come first, then bitmap, data and list items, so later kinds cover earlier ones, and
// the corners come last.
void TDCVertex::Paint(const TDCPaintContext& context) {
    ICanvas& canvas = context.Canvas;
    const TCanvasPen pen = canvas.Pen();
    const TCanvasBrush brush = canvas.Brush();
    if (Style.DrawItems.empty() && Style.BitmapItems.empty() && Style.DataItems.empty() && Style.ListItems.empty()) {
        const double f = context.ScaleFactor;
        canvas.SetPen({context.Color, 1, TCanvasPenStyle::Solid, TCanvasPenMode::Copy});
        canvas.SetBrush({kCanvasWhite, TCanvasBrushStyle::Solid});
        canvas.Rectangle({ToScreen(Left, context.Offset.X, f), ToScreen(Top, context.Offset.Y, f),
                          ToScreen(Right, context.Offset.X, f), ToScreen(Bottom, context.Offset.Y, f)});
    } else {
        const TRect bounds = Rect();
        // Laid out again at each paint, because AssignStyle and the Create functions change the
        // style or the sides without placing the items.
        Style.LayoutItems(bounds);
        for (const auto& item : Style.DrawItems) item->Draw(bounds, context, this);
        for (const auto& item : Style.BitmapItems) item->Draw(bounds, context, this);
        for (const auto& item : Style.DataItems) {
            // An automatic update overwrites the text at each paint, and empties it when no
            // OnGetData is set. Texts read by CreateFromText therefore last only under the other
            // update modes.
            if (context.DataUpdate == duAutomatic)
                item->Text = Style.OnGetData ? Style.OnGetData(Id, item->Name, DataObject.get()) : std::string();
            item->Draw(bounds, context, this);
        }
        for (const auto& item : Style.ListItems) item->Draw(bounds, context, this);
    }
    canvas.SetPen(pen);
    canvas.SetBrush(brush);
    PaintCorners(context);
}

// The base class moves the rectangle first, since the items are placed from it.
void TDCVertex::MoveBy(TPoint grab, TPoint delta) {
    TDCCustomVertex::MoveBy(grab, delta);
    Style.LayoutItems(Rect());
}

// The size is restored before the base class runs, so it works from the final rectangle. Whatever
// was put in Right and Bottom before is lost under a fixed style.
void TDCVertex::UpdateHandles() {
    if (Style.ResizeMode == rmFixed) {
        Right = DCClamp(static_cast<std::int64_t>(Left) + Style.Width);
        Bottom = DCClamp(static_cast<std::int64_t>(Top) + Style.Height);
    }
    TDCCustomVertex::UpdateHandles();
}

void TDCVertex::ResizeBy(int role, TPoint delta) {
    if (Style.ResizeMode == rmFixed) return;
    if (Style.ResizeMode == rmProportional) {
        // Width over height before the drag. A flat rectangle gives zero, infinity or NaN here,
        // and the drag then goes through unchanged.
        const double r = (static_cast<double>(Right) - Left) / (static_cast<double>(Bottom) - Top);
        if (std::isfinite(r) && r != 0.0) {
            // At the top right and bottom left corners the rectangle grows when the two deltas
            // have opposite signs. A 100 x 50 vertex has r = 2; its top right corner dragged by
            // (20, -4) gets delta.Y = -10, which makes it 120 x 60.
            const int sign = role == hrTopRight || role == hrBottomLeft ? -1 : 1;
            // Relies on the four corner roles being consecutive, from hrTopLeft to hrBottomRight.
            // Other roles keep their delta.
            if (role >= hrTopLeft && role <= hrBottomRight) {
                if (std::abs(static_cast<double>(delta.X)) >= std::abs(static_cast<double>(delta.Y)))
                    delta.Y = sign * DCRound(delta.X * (1 / r));
                else
                    delta.X = sign * DCRound(delta.Y * r);
            }
        }
    }
    TDCCustomVertex::ResizeBy(role, delta);
    Style.LayoutItems(Rect());
    // The rectangle is final by now, so each attached handle looks for its place again from where
    // it stands. Attached objects of other types are passed over.
    for (TDCObject* end : Attached)
        if (auto* handle = dynamic_cast<TDCHandle*>(end)) handle->SnapToOwner({handle->X, handle->Y});
}

// Compares squared distances in doubles, which int coordinates cannot overflow. The first of
// equally near points wins, and a style without connect points gives back the point itself.
TPoint TDCVertex::NearestConnectPoint(TPoint point) const {
    TPoint best = point;
    double bestDistance = -1;
    for (const TDCPointObj& p : Style.ConnectPoints) {
        const TPoint at{CoordValue(p.X, Left, Right), CoordValue(p.Y, Top, Bottom)};
        const double dx = static_cast<double>(at.X) - point.X, dy = static_cast<double>(at.Y) - point.Y;
        const double distance = dx * dx + dy * dy;
        if (bestDistance < 0 || distance < bestDistance) best = at, bestDistance = distance;
    }
    return best;
}

namespace {

int ClampInto(int value, int lo, int hi) { return value < lo ? lo : (value > hi ? hi : value); }
std::int64_t Distance(int a, int b) { return std::llabs(static_cast<std::int64_t>(a) - b); }
// The nearer of the two sides, the second on a tie.
int NearerSide(int value, int first, int second) { return Distance(value, first) < Distance(value, second) ? first : second; }

}  // namespace

// Finds the place in the vertex's own coordinates, then returns it relative to origin.
TPoint TDCVertex::ConnectPoint(TPoint point, TPoint origin) const {
    TPoint p = point;
    if (Style.ConnectKind == ckPoints) {
        p = NearestConnectPoint(point);
    } else {
        const TRect area = ConnectArea();
        // Clamping comes first, so the snap modes below measure from a point in the area; a mode
        // without a case keeps this point.
        p = {ClampInto(point.X, area.Left, area.Right), ClampInto(point.Y, area.Top, area.Bottom)};
        const std::int64_t width = static_cast<std::int64_t>(area.Right) - area.Left;
        const std::int64_t height = static_cast<std::int64_t>(area.Bottom) - area.Top;
        switch (Style.SnapMode) {
            case smCenter:
                p = {DCClamp(area.Left + static_cast<std::int64_t>(DCRound(width * 0.5))),
                     DCClamp(area.Top + static_cast<std::int64_t>(DCRound(height * 0.5)))};
                break;
            case smSideMiddle: {
                const int cx = DCClamp(area.Left + width / 2);
                const int cy = DCClamp(area.Top + height / 2);
                // The middle of the top or bottom is taken only when X is nearer the centre line
                // than either side. In an area 100 wide, X = 40 is 10 from the centre and goes to
                // the top or bottom; X = 25 is a tie and goes to the left side.
                if (Distance(p.X, cx) < Distance(p.X, area.Left) && Distance(p.X, cx) < Distance(p.X, area.Right))
                    p = {cx, NearerSide(p.Y, area.Top, area.Bottom)};
                else
                    p = {NearerSide(p.X, area.Left, area.Right), cy};
                break;
            }
            case smNearestSide: {
                // In an area with its sides in order, the smaller of the two distances is at most
                // half the extent, so it fits an int.
                const auto hx = static_cast<int>(std::min(Distance(p.X, area.Left), Distance(p.X, area.Right)));
                const auto vy = static_cast<int>(std::min(Distance(p.Y, area.Top), Distance(p.Y, area.Bottom)));
                // Distances are weighed against the area's size, not compared directly. In a 100 x
                // 50 area at the origin, (30, 10) is 30 of 100 from the left but 10 of 50 from the
                // top, so it goes to (30, 0). Equal shares go to the top or bottom.
                if (PercentOf(hx, DCClamp(width)) >= PercentOf(vy, DCClamp(height)))
                    p.Y = NearerSide(p.Y, area.Top, area.Bottom);
                else
                    p.X = NearerSide(p.X, area.Left, area.Right);
                break;
            }
            default: break;
        }
    }
    return {DCClamp(static_cast<std::int64_t>(p.X) - origin.X), DCClamp(static_cast<std::int64_t>(p.Y) - origin.Y)};
}

// Unlike ConnectPoint, this writes an absolute point and picks the side by where the other vertex
// lies.
void TDCVertex::InitialConnectPoint(TPoint& point, TDCObject* other) const {
    if (Style.ConnectKind == ckPoints) {
        point = NearestConnectPoint(point);
        return;
    }
    const TPoint centre = Centre();
    switch (Style.SnapMode) {
        case smCenter: point = centre; break;
        case smSideMiddle:
        case smNearestSide:
            // A null or an object that is no vertex leaves the point as it came.
            if (const auto* vertex = dynamic_cast<const TDCCustomVertex*>(other)) {
                // The axis with the larger distance to the other's left top corner decides. From
                // (50, 25), a vertex with Left 300 and Top 40 is 250 away across and 15 down, so
                // the edge starts in the middle of the right side.
                if (Distance(vertex->Left, point.X) >= Distance(vertex->Top, point.Y))
                    point = {vertex->Left > point.X ? Right : Left, centre.Y};
                else
                    point = {centre.X, point.Y < vertex->Top ? Bottom : Top};
            }
            break;
        default: {
            const TRect area = ConnectArea();
            point = {ClampInto(point.X, area.Left, area.Right), ClampInto(point.Y, area.Top, area.Bottom)};
        }
    }
}

// The order must match CreateFromData, which reads a style record only after a true flag.
void TDCVertex::WriteData(TDCValueWriter& writer) const {
    TDCCustomVertex::WriteData(writer);
    writer.WriteString(Style.Name);
    writer.WriteBoolean(true);
    Style.WriteStyle(writer);
    WriteDataObject(writer, DataObject.get());
}

// Of the style only its name and the data items' texts are written, so reading back depends on the
// library for the rest.
void TDCVertex::WriteText(TDCTextWriter& writer) const {
    TDCCustomVertex::WriteText(writer);
    writer.WriteLine(Style.Name);
    writer.WriteNumbers({static_cast<std::int32_t>(Style.DataItems.size())});
    for (const auto& item : Style.DataItems) writer.WriteLine(item->Text);
    WriteDataObjectText(writer, DataObject.get());
}

std::unique_ptr<TDCVertex> TDCVertex::CreateFromData(TDCValueReader& reader, const TDCReadContext& context) {
    const std::int32_t id = reader.ReadInteger();
    const std::int32_t left = reader.ReadInteger(), top = reader.ReadInteger();
    const std::int32_t right = reader.ReadInteger(), bottom = reader.ReadInteger();
    const std::string styleName = reader.ReadString();
    auto vertex = std::make_unique<TDCVertex>(StoredCentre(left, top, right, bottom), context.Library, styleName);
    // The stored sides replace those the constructor worked out from the library's style.
    vertex->Left = left, vertex->Top = top, vertex->Right = right, vertex->Bottom = bottom;
    vertex->Id = id;
    if (reader.ReadBoolean()) {
        vertex->Style.ReadStyle(reader, context.Version);
        // The callback is not part of the record, so custom-shaped items get it from the library
        // again after ReadStyle.
        if (context.Library != nullptr)
            for (const auto& item : vertex->Style.DrawItems)
                if (item->Shape == dsCustom) item->OnDrawCustomDrawItem = context.Library->OnDrawCustomDrawItem;
    }
    vertex->DataObject = ReadDataObject(reader, context, vertex.get());
    // Must follow the sides and the style: a fixed style sets Right and Bottom from its own size
    // here.
    vertex->UpdateHandles();
    return vertex;
}

std::unique_ptr<TDCVertex> TDCVertex::CreateFromText(TDCTextReader& reader, const TDCReadContext& context) {
    const std::int32_t id = reader.ReadNumber();
    const std::vector<std::int32_t> r = reader.ReadNumbers(4);
    const std::string styleName = reader.ReadLine();
    auto vertex = std::make_unique<TDCVertex>(StoredCentre(r[0], r[1], r[2], r[3]), context.Library, styleName);
    vertex->Left = r[0], vertex->Top = r[1], vertex->Right = r[2], vertex->Bottom = r[3];
    vertex->Id = id;
    auto& items = vertex->Style.DataItems;
    const std::int32_t count = reader.ReadNumber();
    for (std::int32_t i = 0; i < count; ++i) {
        // Checked before each line is taken: with 3 lines for 2 items, the first two are stored
        // and the third raises. Fewer lines leave the remaining items with the style's own texts.
        if (static_cast<std::size_t>(i) >= items.size())
            throw EListError("List index out of bounds (" + std::to_string(i) + "): the text record of vertex " +
                             std::to_string(id) + " holds " + std::to_string(count) + " data-item lines, its style \"" +
                             styleName + "\" has " + std::to_string(items.size()) + " data items");
        items[static_cast<std::size_t>(i)]->Text = reader.ReadLine();
    }
    vertex->DataObject = ReadDataObjectText(reader, context, vertex.get());
    vertex->UpdateHandles();
    return vertex;
}

}  // namespace vessaro
