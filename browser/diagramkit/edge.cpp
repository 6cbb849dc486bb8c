// The styled edge: its style and text boxes, painting with end shapes,
// placing the text boxes, its records.

#include "browser/diagramkit/edge.h"

#include "browser/diagramkit/data_object_records.h"
#include "browser/diagramkit/edge_ends.h"
#include "browser/diagramkit/objects/geometry_helpers.h"
#include "browser/diagramkit/values/scaling.h"

namespace vessaro {

// The edge keeps its own copy of the style, so later changes in the library do not reach it. A
// null library or an unknown name leaves the default style. One text box is made per text box
// style, and that number is what CreateFromData later checks against.
TDCEdge::TDCEdge(TDCObject* source, TDCObject* target, TPoint p1, TPoint p2, const TDCStyleLibrary* library,
                 const std::string& styleName)
    : TDCCustomEdge(source, target, p1, p2) {
    if (const TDCEdgeStyle* found = library == nullptr ? nullptr : library->FindEdgeStyle(styleName)) Style = *found;
    for (const auto& style : Style.TextBoxStyles) TextBoxes.push_back(std::make_unique<TDCTextBox>(this, *style));
}

// Draws the line, the handles, the text boxes and last the end shapes, which therefore lie on top.
// Needs at least two handles, because both ends take their direction from a neighbouring handle.
void TDCEdge::Paint(const TDCPaintContext& context) {
    ICanvas& canvas = context.Canvas;
    canvas.SetPen(CanvasPen(Style.Pen));
    canvas.SetBrush({kCanvasWhite, TCanvasBrushStyle::Solid});
    PolylineThroughHandles(canvas, context.ScaleFactor, context.Offset);
    PaintHandles(context);
    for (const auto& box : TextBoxes) {
        if (!box->Style.Visible) continue;
        // In automatic mode the text is fetched anew at every paint, for visible boxes only, and
        // replaces the style's text. The handler must cope with a null data object.
        if (context.DataUpdate == duAutomatic && Style.OnGetData)
            box->Style.Text = Style.OnGetData(Id, box->Style.Name, DataObject.get());
        box->Paint(context);
    }
    canvas.SetPen(CanvasPen(Style.EndPen));
    canvas.SetBrush(CanvasBrush(Style.EndBrush));
    const std::size_t n = Handles.size();
    const TPoint last{Handles[n - 1]->X, Handles[n - 1]->Y};
    const TPoint beforeLast{Handles[n - 2]->X, Handles[n - 2]->Y};
    const TPoint first{Handles[0]->X, Handles[0]->Y};
    const TPoint second{Handles[1]->X, Handles[1]->Y};
    // The end shape sits where the last segment meets the target's border, not at the handle,
    // which may lie inside the object. A free end uses the handle itself. With handles A, B, C the
    // target end looks along B to C and the source end along B to A.
    const TPoint atTarget = Target == nullptr ? last : Target->BorderPoint(beforeLast, last);
    PaintEdgeEnd(context, Style, Style.EndKind, atTarget, beforeLast, last, this);
    const TPoint atSource = Source == nullptr ? first : Source->BorderPoint(second, first);
    PaintEdgeEnd(context, Style, Style.StartKind, atSource, second, first, this);
}

// Answers the most specific part: a text box, then a handle, then the edge itself when the point
// is near one of its segments, else null.
TDCObject* TDCEdge::HitTest(TPoint point) {
    for (const auto& box : TextBoxes)
        if (TDCObject* hit = box->HitTest(point)) return hit;
    TDCObject* hit = nullptr;
    // No early exit: where handles overlap, the last one in the list wins.
    for (const auto& handle : Handles)
        if (handle->HitTest(point) != nullptr) hit = handle.get();
    if (hit != nullptr) return hit;
    for (std::size_t i = 0; i + 1 < Handles.size(); ++i)
        if (IsNear(DistanceToSegment(point, {Handles[i]->X, Handles[i]->Y}, {Handles[i + 1]->X, Handles[i + 1]->Y})))
            return this;
    return nullptr;
}

void TDCEdge::AddBend(TPoint point) {
    if (Style.AllowBends) TDCCustomEdge::AddBend(point);
}

void TDCEdge::RouteHandleMoved(TDCHandle& handle) {
    // The base class goes first; the text boxes are then placed along the route as it stands after
    // the move.
    TDCCustomEdge::RouteHandleMoved(handle);
    for (const auto& box : TextBoxes) PlaceTextBox(*box);
}

// Finds the point at Ratio along the box's segment, puts the anchor there, and moves the box to
// the style's offset from it. Without a segment for its position the box stays where it is.
void TDCEdge::PlaceTextBox(TDCTextBox& box) {
    TPoint s;
    TPoint e;
    if (!TextBoxSegment(RoutePoints(), box.Style.Position, s, e)) return;
    // With s (100, 50), e (300, 50) and Ratio 0.25, Q is (150, 50). On a slanted segment rounding
    // can push Q off the line: from (0, 0) to (3, 1) a Ratio of one third gives (1, 0), hence the
    // projection below.
    const TPoint q{DCClamp(s.X + static_cast<std::int64_t>(DCRound(box.Ratio * (static_cast<double>(e.X) - s.X)))),
                   DCClamp(s.Y + static_cast<std::int64_t>(DCRound(box.Ratio * (static_cast<double>(e.Y) - s.Y))))};
    // The anchor stays on the box's own segment: at the foot of Q when that
    // lies strictly inside it, else at the segment's start.
    const TPoint foot = ProjectPoint(q, s, e);
    const TPoint anchor = DistanceToSegment(foot, s, e) == 0 ? foot : s;
    box.AnchorHandle->SetPosition(anchor);
    // For position 2 the direction runs from e back to s, so the style's angle is measured the
    // other way along the segment.
    const double direction = box.Style.Position == 2 ? SegmentDirection(e, s) : SegmentDirection(s, e);
    const TPoint offset = TextBoxOffset(direction, box.Style.Angle, box.Style.Distance);
    const TPoint reference{DCClamp(static_cast<std::int64_t>(anchor.X) + offset.X),
                           DCClamp(static_cast<std::int64_t>(anchor.Y) + offset.Y)};
    // MoveBy takes a movement, not a place: a box at (10, 10) with its reference at (160, 40)
    // moves by (150, 30). The difference is taken in 64 bits and clamped, so far-apart coordinates
    // do not overflow.
    box.MoveBy(reference, {DCClamp(static_cast<std::int64_t>(reference.X) - box.X),
                           DCClamp(static_cast<std::int64_t>(reference.Y) - box.Y)});
}

// The order is the one CreateFromData reads. The style goes in whole besides its name, so the edge
// keeps its look even when the library's style differs.
void TDCEdge::WriteData(TDCValueWriter& writer) const {
    WriteStoredEnds(writer, *this);
    writer.WriteString(Style.Name);
    WriteMiddleAndBends(writer);
    // Says that a full style follows; on false the reader keeps the library's style.
    writer.WriteBoolean(true);
    Style.WriteStyle(writer);
    writer.WriteListBegin();
    for (const auto& box : TextBoxes) {
        // The rectangle is stored left, right, top, bottom, and the reader relies on that order.
        for (std::int32_t value : {box->X, box->Y, box->TextRect.Left, box->TextRect.Right, box->TextRect.Top,
                                   box->TextRect.Bottom, box->AnchorHandle->X, box->AnchorHandle->Y})
            writer.WriteInteger(value);
        writer.WriteString(box->Text);
    }
    writer.WriteListEnd();
    WriteDataObject(writer, DataObject.get());
}

// Stores neither the style's values nor the text boxes' places; on import they come from the
// library's style and the constructor.
void TDCEdge::WriteText(TDCTextWriter& writer) const {
    WriteStoredEndsText(writer, *this);
    writer.WriteLine(Style.Name);
    writer.WriteLine(Style.Reserved);
    WriteMiddleAndBendsText(writer);
    WriteDataObjectText(writer, DataObject.get());
}

std::unique_ptr<TDCEdge> TDCEdge::CreateFromData(TDCValueReader& reader, const TDCReadContext& context) {
    const TDCStoredEnds ends = ReadStoredEnds(reader, context);
    const std::string styleName = reader.ReadString();
    auto edge = std::make_unique<TDCEdge>(ends.Source, ends.Target, ends.P1, ends.P2, context.Library, styleName);
    edge->Id = ends.Id;
    edge->ReadMiddleAndBends(reader);
    // Replaces the style found by name, but the text boxes were already made from the library's
    // style and their number does not change.
    if (reader.ReadBoolean()) edge->Style.ReadStyle(reader, context.Version);
    // Files up to version 113 have no text box list; the boxes then stay as they were made.
    if (context.Version > 113) {
        reader.ReadListBegin();
        for (std::size_t i = 0; !reader.EndOfList(); ++i) {
            // A style with two text boxes and a record with three fails at index 2. Fewer stored
            // boxes are accepted, and the rest keep their initial values.
            if (i >= edge->TextBoxes.size())
                throw EListError("List index out of bounds (" + std::to_string(i) + "): edge " +
                                 std::to_string(ends.Id) + " stores more text boxes than its " +
                                 std::to_string(edge->TextBoxes.size()) + " of style \"" + styleName + "\"");
            TDCTextBox& box = *edge->TextBoxes[i];
            box.X = reader.ReadInteger();
            box.Y = reader.ReadInteger();
            box.TextRect.Left = reader.ReadInteger();
            box.TextRect.Right = reader.ReadInteger();
            box.TextRect.Top = reader.ReadInteger();
            box.TextRect.Bottom = reader.ReadInteger();
            // X is stored before Y, so it is read in a statement of its own.
            const std::int32_t anchorX = reader.ReadInteger();
            box.AnchorHandle->SetPosition({anchorX, reader.ReadInteger()});
            box.Text = reader.ReadString();
        }
        reader.ReadListEnd();
    }
    edge->DataObject = ReadDataObject(reader, context, edge.get());
    return edge;
}

std::unique_ptr<TDCEdge> TDCEdge::CreateFromText(TDCTextReader& reader, const TDCReadContext& context) {
    const TDCStoredEnds ends = ReadStoredEndsText(reader, context);
    const std::string styleName = reader.ReadLine();
    auto edge = std::make_unique<TDCEdge>(ends.Source, ends.Target, ends.P1, ends.P2, context.Library, styleName);
    edge->Id = ends.Id;
    // Must be read even though nothing here uses it, since WriteText puts it on a line between the
    // style name and the bends.
    edge->Style.Reserved = reader.ReadLine();
    edge->ReadMiddleAndBendsText(reader);
    edge->DataObject = ReadDataObjectText(reader, context, edge.get());
    return edge;
}

}  // namespace vessaro
