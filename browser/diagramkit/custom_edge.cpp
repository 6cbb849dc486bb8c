// The bare edge: its route, painting, hit testing, moving, bends and its
// records.

#include "browser/diagramkit/custom_edge.h"

#include <algorithm>

#include "browser/diagramkit/custom_vertex.h"
#include "browser/diagramkit/objects/geometry_helpers.h"
#include "browser/diagramkit/values/scaling.h"

namespace vessaro {

namespace {

// Keeps an edge as a row of handles, start first, end last and bends between, where each
// neighbouring pair is one segment for drawing, hit testing and moving. The constructor makes both
// end handles and enters them in the Attached lists of the end objects; the destructor takes them
// out. Bends go in and out strictly between the ends, so the first segment exists throughout, and
// the middle label's anchor is placed on it. Reading a record first finds both vertices, then
// constructs the edge, then replaces its label place and bends with the stored ones.
TPoint Halfway(TPoint a, TPoint b) {
    return {DCRound(a.X + (static_cast<double>(b.X) - a.X) * 0.5), DCRound(a.Y + (static_cast<double>(b.Y) - a.Y) * 0.5)};
}

// The list holds plain pointers, so each entry equal to the handle is removed; an edge without
// that end has nothing to do.
void Detach(TDCObject* end, TDCObject* handle) {
    if (end == nullptr) return;
    auto& attached = end->Attached;
    attached.erase(std::remove(attached.begin(), attached.end(), handle), attached.end());
}

TPoint HandlePoint(const TDCHandle& handle) { return {handle.X, handle.Y}; }

}  // namespace

// The Attached lists get the handles' own addresses. These stay valid when Handles grows, because
// the vector moves only the owning pointers and not the handles.
TDCCustomEdge::TDCCustomEdge(TDCObject* source, TDCObject* target, TPoint p1, TPoint p2)
    : TDCObject(okEdge), Middle(std::make_unique<TDCAdjacent>(this, Halfway(p1, p2))) {
    Handles.push_back(std::make_unique<TDCHandle>(p1, this, hrFirst));
    if (source != nullptr) source->Attached.push_back(Handles.back().get());
    const auto* loop = dynamic_cast<const TDCCustomVertex*>(source);
    // Only a vertex has the Right and Bottom needed here; any other object joined to itself gets a
    // plain segment without bends.
    if (source != nullptr && source == target && loop != nullptr) {
        // Added in 64 bits and then clamped, so a vertex near the limit of the coordinates cannot
        // overflow. With Right 100, Bottom 50, p1 (100,25) and p2 (60,50) the bends are (120,25),
        // (120,70) and (60,70).
        const int right = DCClamp(static_cast<std::int64_t>(loop->Right) + 20);
        const int bottom = DCClamp(static_cast<std::int64_t>(loop->Bottom) + 20);
        for (TPoint bend : {TPoint{right, p1.Y}, TPoint{right, bottom}, TPoint{p2.X, bottom}})
            Handles.push_back(std::make_unique<TDCHandle>(bend, this, hrBend));
    }
    Handles.push_back(std::make_unique<TDCHandle>(p2, this, hrLast));
    if (target != nullptr) target->Attached.push_back(Handles.back().get());
    Source = source;
    Target = target;
    Middle->AnchorHandle->MoveBy(HandlePoint(*Middle->AnchorHandle), {0, 0});
}

// The handles are freed after this body, so their addresses must leave the lists now. Source and
// Target are used here and must still be alive: edges go before the objects they join.
TDCCustomEdge::~TDCCustomEdge() {
    Detach(Source, Handles.front().get());
    Detach(Target, Handles.back().get());
}

std::vector<TPoint> TDCCustomEdge::RoutePoints() const {
    std::vector<TPoint> route;
    route.reserve(Handles.size());
    for (const auto& handle : Handles) route.push_back(HandlePoint(*handle));
    return route;
}

TDCObject* TDCCustomEdge::RouteEnd(std::uint8_t role) const {
    if (role == hrFirst) return Source;
    if (role == hrLast) return Target;
    return nullptr;
}

void TDCCustomEdge::PolylineThroughHandles(ICanvas& canvas, double factor, TPoint offset) const {
    for (std::size_t i = 0; i < Handles.size(); ++i) {
        const TPoint at{ToScreen(Handles[i]->X, offset.X, factor), ToScreen(Handles[i]->Y, offset.Y, factor)};
        if (i == 0)
            canvas.MoveTo(at);
        else
            canvas.LineTo(at);
    }
}

void TDCCustomEdge::PaintHandles(const TDCPaintContext& context) {
    // Handles belong to the screen, so bitmaps and prints show the route without them.
    if (context.Mode != pmScreen) return;
    for (const auto& handle : Handles)
        if (Selected || (handle->Selected && handle->Role == hrBend)) handle->Paint(context);
}

void TDCCustomEdge::Paint(const TDCPaintContext& context) {
    ICanvas& canvas = context.Canvas;
    // The width is taken from the canvas's present pen, so a width set before the call stays in
    // force.
    canvas.SetPen({context.Color, canvas.Pen().Width, TCanvasPenStyle::Solid, TCanvasPenMode::Copy});
    canvas.SetBrush({kCanvasWhite, TCanvasBrushStyle::Solid});
    PolylineThroughHandles(canvas, context.ScaleFactor, context.Offset);
    PaintHandles(context);
    Middle->Paint(context);
}

// A NotXor pen undoes itself: the same call repeated over an unchanged route removes the outline.
// No scroll offset is applied.
void TDCCustomEdge::PaintOutline(ICanvas& canvas, TCanvasColor color, double scaleFactor) {
    canvas.SetPen({color, 1, TCanvasPenStyle::Solid, TCanvasPenMode::NotXor});
    canvas.SetBrush({kCanvasWhite, TCanvasBrushStyle::Solid});
    PolylineThroughHandles(canvas, scaleFactor, {0, 0});
}

bool TDCCustomEdge::PaintOutlineAt(ICanvas& canvas, TDCHandle& handle, TCanvasColor /*color*/, double scaleFactor) {
    // Found by address, so a handle at the same place on another edge does not match.
    const auto it = std::find_if(Handles.begin(), Handles.end(), [&](const auto& h) { return h.get() == &handle; });
    if (it == Handles.end()) return false;
    const auto i = static_cast<std::size_t>(it - Handles.begin());
    canvas.SetPen({kCanvasBlack, canvas.Pen().Width, TCanvasPenStyle::Solid, TCanvasPenMode::NotXor});
    canvas.SetBrush({kCanvasWhite, TCanvasBrushStyle::Solid});
    auto screen = [&](std::size_t k) {
        return TPoint{ScaleByFactor(Handles[k]->X, scaleFactor), ScaleByFactor(Handles[k]->Y, scaleFactor)};
    };
    // An end handle has a segment on one side only: the start skips this one, the end skips the
    // next.
    if (i > 0) {
        canvas.MoveTo(screen(i - 1));
        canvas.LineTo(screen(i));
    }
    if (i + 1 < Handles.size()) {
        canvas.MoveTo(screen(i));
        canvas.LineTo(screen(i + 1));
    }
    return true;
}

TDCObject* TDCCustomEdge::HitTest(TPoint point) {
    if (TDCObject* hit = Middle->HitTest(point)) return hit;
    TDCObject* hit = nullptr;
    // No early exit: of several handles on one spot the last is taken, which is also the one
    // painted last.
    for (const auto& handle : Handles)
        if (handle->HitTest(point) != nullptr) hit = handle.get();
    if (hit != nullptr) return hit;
    for (std::size_t i = 0; i + 1 < Handles.size(); ++i)
        if (IsNear(DistanceToSegment(point, HandlePoint(*Handles[i]), HandlePoint(*Handles[i + 1])))) return this;
    return nullptr;
}

void TDCCustomEdge::MoveBy(TPoint grab, TPoint delta) {
    // Both handles of a near segment get the move, and the segments beside it follow because they
    // share those handles.
    for (std::size_t i = 0; i + 1 < Handles.size(); ++i) {
        if (!IsNear(DistanceToSegment(grab, HandlePoint(*Handles[i]), HandlePoint(*Handles[i + 1])))) continue;
        Handles[i]->MoveBy(grab, delta);
        Handles[i + 1]->MoveBy(grab, delta);
    }
}

TDCHandle& TDCCustomEdge::InsertBend(std::size_t index, TPoint point) {
    // Keeps the start first and the end last: index 0, or one past the route, becomes the place
    // just before the end. With two handles, index 5 becomes 1.
    if (index == 0 || index >= Handles.size()) index = Handles.size() - 1;
    const auto it = Handles.insert(Handles.begin() + static_cast<std::ptrdiff_t>(index),
                                   std::make_unique<TDCHandle>(point, this, hrBend));
    return **it;
}

void TDCCustomEdge::AddBend(TPoint point) {
    // Counted before the loop, since InsertBend lengthens the route while it runs and the loop
    // must still end.
    const std::size_t segments = Handles.size() - 1;
    std::size_t i = 0;
    for (std::size_t examined = 0; examined < segments; ++examined, ++i) {
        const TPoint a = HandlePoint(*Handles[i]);
        const TPoint b = HandlePoint(*Handles[i + 1]);
        // The bend goes to the foot on the segment and not to the point itself, so the drawn route
        // keeps its shape apart from rounding.
        if (IsNear(DistanceToSegment(point, a, b))) InsertBend(i + 1, ProjectPoint(point, a, b));
    }
}

void TDCCustomEdge::RemoveHandle(TDCHandle& handle) {
    // Starts at 1 and stops before the last, so an end handle is never matched and stays, as does
    // a handle of another edge.
    for (std::size_t i = 1; i + 1 < Handles.size(); ++i)
        if (Handles[i].get() == &handle) {
            Handles.erase(Handles.begin() + static_cast<std::ptrdiff_t>(i));
            // Must leave at once: the handle is freed, and the caller's reference to it is no
            // longer valid.
            return;
        }
}

// Needs both end handles in place; with just those two the range is empty and nothing happens.
void TDCCustomEdge::DropBends() { Handles.erase(Handles.begin() + 1, Handles.end() - 1); }

void TDCCustomEdge::MakeRightAngle() {
    DropBends();
    // The route goes vertically first: from (10,20) to (80,90) the corner is (10,90). The old
    // bends are gone by now, so index 1 lies between the ends.
    InsertBend(1, {First().X, Last().Y});
}

// With the first segment from (0,0) to (100,40) and Ratio 0.5 the anchor goes to (50,20). If it
// stood at (40,10), the label moves by the same (10,10) and keeps its distance from the anchor.
void TDCCustomEdge::RecenterMiddle() {
    const TPoint a = HandlePoint(*Handles[0]);
    const TPoint b = HandlePoint(*Handles[1]);
    // The difference is taken as a double and the sum in 64 bits, then clamped, so far apart
    // points do not overflow.
    const TPoint q{DCClamp(a.X + static_cast<std::int64_t>(DCRound(Middle->Ratio * (static_cast<double>(b.X) - a.X)))),
                   DCClamp(a.Y + static_cast<std::int64_t>(DCRound(Middle->Ratio * (static_cast<double>(b.Y) - a.Y))))};
    const TPoint foot = ProjectPoint(q, a, b);
    // A Ratio outside 0 to 1 can put the foot beyond the segment; the anchor then falls back to
    // the segment's start.
    const TPoint anchor = DistanceToSegment(foot, a, b) == 0 ? foot : a;
    TDCHandle& handle = *Middle->AnchorHandle;
    // Taken before SetPosition, because handle refers to the live anchor and the difference would
    // be zero afterwards.
    const TPoint delta{anchor.X - handle.X, anchor.Y - handle.Y};
    handle.SetPosition(anchor);
    Middle->MoveBy(anchor, delta);
}

// Which handle moved does not matter, as the anchor is worked out afresh from the first two.
void TDCCustomEdge::RouteHandleMoved(TDCHandle& /*handle*/) { RecenterMiddle(); }

// ---- Records ----

namespace {

TDCObject* FindVertex(const TDCReadContext& context, std::int32_t id) {
    TDCObject* found = nullptr;
    if (context.Vertices != nullptr)
        for (TDCObject* vertex : *context.Vertices)
            if (vertex != nullptr && vertex->Id == id) found = vertex;
    return found;
}

TDCStoredEnds FindEnds(const TDCReadContext& context, std::int32_t id, std::int32_t source, std::int32_t target) {
    TDCStoredEnds ends;
    ends.Id = id;
    ends.Source = FindVertex(context, source);
    ends.Target = FindVertex(context, target);
    // Thrown before an edge is constructed, so no Attached list has been touched yet.
    if (ends.Source == nullptr || ends.Target == nullptr)
        throw EDCRecordError("Vertex Id not found: edge " + std::to_string(id) + " joins " + std::to_string(source) +
                             " to " + std::to_string(target));
    return ends;
}

// An edge without an end is stored with Id 0 in that place.
std::int32_t IdOf(const TDCObject* object) { return object == nullptr ? 0 : object->Id; }

}  // namespace

// Reads seven integers in the order WriteStoredEnds puts them: Id, source, target, then X and Y of
// the start and of the end. The two must change together.
TDCStoredEnds ReadStoredEnds(TDCValueReader& reader, const TDCReadContext& context) {
    const std::int32_t id = reader.ReadInteger();
    const std::int32_t source = reader.ReadInteger();
    const std::int32_t target = reader.ReadInteger();
    TDCStoredEnds ends = FindEnds(context, id, source, target);
    ends.P1 = {reader.ReadInteger(), 0};
    ends.P1.Y = reader.ReadInteger();
    ends.P2 = {reader.ReadInteger(), 0};
    ends.P2.Y = reader.ReadInteger();
    return ends;
}

// The same values as the binary form, but grouped as WriteStoredEndsText writes them: the Id
// alone, the two vertex Ids, then one pair for each end point.
TDCStoredEnds ReadStoredEndsText(TDCTextReader& reader, const TDCReadContext& context) {
    const std::int32_t id = reader.ReadNumber();
    const std::vector<std::int32_t> ids = reader.ReadNumbers(2);
    TDCStoredEnds ends = FindEnds(context, id, ids[0], ids[1]);
    const std::vector<std::int32_t> p1 = reader.ReadNumbers(2);
    const std::vector<std::int32_t> p2 = reader.ReadNumbers(2);
    ends.P1 = {p1[0], p1[1]};
    ends.P2 = {p2[0], p2[1]};
    return ends;
}

void WriteStoredEnds(TDCValueWriter& writer, const TDCCustomEdge& edge) {
    for (std::int32_t value : {edge.Id, IdOf(edge.Source), IdOf(edge.Target), edge.First().X, edge.First().Y,
                               edge.Last().X, edge.Last().Y})
        writer.WriteInteger(value);
}

void WriteStoredEndsText(TDCTextWriter& writer, const TDCCustomEdge& edge) {
    writer.WriteNumbers({edge.Id});
    writer.WriteNumbers({IdOf(edge.Source), IdOf(edge.Target)});
    writer.WriteNumbers({edge.First().X, edge.First().Y});
    writer.WriteNumbers({edge.Last().X, edge.Last().Y});
}

void TDCCustomEdge::WriteMiddleAndBends(TDCValueWriter& writer) const {
    const TDCAdjacent& m = *Middle;
    // The rectangle goes out as left, right, top, bottom, which is not the member order of TRect.
    // The last value counts the bends without the two ends, so an untouched loop writes 3 and then
    // six integers.
    for (std::int32_t value : {m.X, m.Y, m.TextRect.Left, m.TextRect.Right, m.TextRect.Top, m.TextRect.Bottom,
                               m.AnchorHandle->X, m.AnchorHandle->Y, static_cast<std::int32_t>(Handles.size() - 2)})
        writer.WriteInteger(value);
    for (std::size_t i = 1; i + 1 < Handles.size(); ++i) {
        writer.WriteInteger(Handles[i]->X);
        writer.WriteInteger(Handles[i]->Y);
    }
}

void TDCCustomEdge::ReadMiddleAndBends(TDCValueReader& reader) {
    TDCAdjacent& m = *Middle;
    m.X = reader.ReadInteger();
    m.Y = reader.ReadInteger();
    m.TextRect.Left = reader.ReadInteger();
    m.TextRect.Right = reader.ReadInteger();
    m.TextRect.Top = reader.ReadInteger();
    m.TextRect.Bottom = reader.ReadInteger();
    const std::int32_t anchorX = reader.ReadInteger();
    // Placed directly instead of through MoveBy, since the label's own position was read just
    // above and must stay as stored.
    m.AnchorHandle->SetPosition({anchorX, reader.ReadInteger()});
    const std::int32_t count = reader.ReadInteger();
    // Each bend is two integers of at least two bytes.
    reader.CheckCount(count, 4, "bend points");
    DropBends();
    for (std::int32_t i = 0; i < count; ++i) {
        // X is read in its own statement so that it is taken from the record before Y.
        const std::int32_t x = reader.ReadInteger();
        // Inserting before the end each time keeps the stored order: start, end becomes start, A,
        // end and then start, A, B, end.
        InsertBend(Handles.size() - 1, {x, reader.ReadInteger()});
    }
}

void TDCCustomEdge::WriteMiddleAndBendsText(TDCTextWriter& writer) const {
    const TDCAdjacent& m = *Middle;
    writer.WriteLine(m.Text);
    writer.WriteNumbers({m.X, m.Y});
    writer.WriteNumbers({m.TextRect.Left, m.TextRect.Right, m.TextRect.Top, m.TextRect.Bottom});
    writer.WriteNumbers({m.AnchorHandle->X, m.AnchorHandle->Y});
    writer.WriteNumbers({static_cast<std::int32_t>(Handles.size() - 2)});
    for (std::size_t i = 1; i + 1 < Handles.size(); ++i) writer.WriteNumbers({Handles[i]->X, Handles[i]->Y});
}

void TDCCustomEdge::ReadMiddleAndBendsText(TDCTextReader& reader) {
    TDCAdjacent& m = *Middle;
    m.Text = reader.ReadLine();
    const std::vector<std::int32_t> xy = reader.ReadNumbers(2);
    m.X = xy[0];
    m.Y = xy[1];
    const std::vector<std::int32_t> r = reader.ReadNumbers(4);
    // Turns the stored left, right, top, bottom into TRect's order: 10 60 5 25 becomes left 10,
    // top 5, right 60, bottom 25.
    m.TextRect = {r[0], r[2], r[1], r[3]};
    const std::vector<std::int32_t> anchor = reader.ReadNumbers(2);
    m.AnchorHandle->SetPosition({anchor[0], anchor[1]});
    const std::int32_t count = reader.ReadNumber();
    // Clears the corners the constructor gave a loop; a count of 0 then leaves a straight route.
    DropBends();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::vector<std::int32_t> bend = reader.ReadNumbers(2);
        InsertBend(Handles.size() - 1, {bend[0], bend[1]});
    }
}

void TDCCustomEdge::WriteData(TDCValueWriter& writer) const {
    WriteStoredEnds(writer, *this);
    // The text sits between the ends and the label's place, and CreateFromData reads it back at
    // that same point.
    writer.WriteString(Middle->Text);
    WriteMiddleAndBends(writer);
}

void TDCCustomEdge::WriteText(TDCTextWriter& writer) const {
    WriteStoredEndsText(writer, *this);
    WriteMiddleAndBendsText(writer);
}

// If a later read throws, the edge is destroyed on the way out and its destructor takes the
// handles off the vertices again.
std::unique_ptr<TDCCustomEdge> TDCCustomEdge::CreateFromData(TDCValueReader& reader, const TDCReadContext& context) {
    const TDCStoredEnds ends = ReadStoredEnds(reader, context);
    auto edge = std::make_unique<TDCCustomEdge>(ends.Source, ends.Target, ends.P1, ends.P2);
    edge->Id = ends.Id;
    edge->Middle->Text = reader.ReadString();
    edge->ReadMiddleAndBends(reader);
    return edge;
}

std::unique_ptr<TDCCustomEdge> TDCCustomEdge::CreateFromText(TDCTextReader& reader, const TDCReadContext& context) {
    const TDCStoredEnds ends = ReadStoredEndsText(reader, context);
    auto edge = std::make_unique<TDCCustomEdge>(ends.Source, ends.Target, ends.P1, ends.P2);
    edge->Id = ends.Id;
    // The label's text is read in here, unlike in the binary form, where the caller reads it.
    edge->ReadMiddleAndBendsText(reader);
    return edge;
}

}  // namespace vessaro
