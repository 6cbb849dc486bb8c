#pragma once
// The bare edge: a route of handles from a source object to a target object
// (start, bend points, end) with a middle label, drawn, hit, moved and
// re-routed, stored with the Ids of its ends.

#include <memory>
#include <string>
#include <vector>

#include "browser/diagramkit/objects/adjacent.h"
#include "browser/diagramkit/objects/handle.h"
#include "browser/diagramkit/read_context.h"

namespace vessaro {

class TDCCustomEdge : public TDCObject {
public:
    // The route from P1 on the source to P2 on the target (three bends round
    // the vertex's lower right corner when both are the same vertex); the
    // end handles join the ends' Attached lists.
    TDCCustomEdge(TDCObject* source, TDCObject* target, TPoint p1, TPoint p2);
    // Takes the end handles off the ends' Attached lists.
    ~TDCCustomEdge() override;

    // First the start (role 1), then the bends (role 0), last the end (role 2).
    std::vector<std::unique_ptr<TDCHandle>> Handles;
    TDCObject* Source = nullptr;
    TDCObject* Target = nullptr;
    std::unique_ptr<TDCAdjacent> Middle;

    virtual std::string ClassName() const { return "TDCCustomEdge"; }
    TDCHandle& First() const { return *Handles.front(); }
    TDCHandle& Last() const { return *Handles.back(); }

    // The route in the given colour, the handles on the screen, the middle
    // label.
    void Paint(const TDCPaintContext& context) override;
    void PaintOutline(ICanvas& canvas, TCanvasColor color, double scaleFactor) override;
    // The one or two segments meeting at the handle; false for a handle
    // that is not the edge's.
    bool PaintOutlineAt(ICanvas& canvas, TDCHandle& handle, TCanvasColor color, double scaleFactor) override;
    // The middle label, then the handles (the last hit wins), then the edge
    // when the point is less than 4 units from a segment.
    TDCObject* HitTest(TPoint point) override;
    // Every segment less than 4 units from the grab point moves.
    void MoveBy(TPoint grab, TPoint delta) override;
    // Edges are never inside a selection rectangle.
    bool InsideRect(const TRect&) const override { return false; }
    void WriteData(TDCValueWriter& writer) const override;
    void WriteText(TDCTextWriter& writer) const override;
    // A bend at the foot of the point on each segment it is near.
    void AddBend(TPoint point) override;
    // A bend handle of the edge is removed and freed; the ends stay.
    void RemoveHandle(TDCHandle& handle) override;
    // All bends go (freed at once; whoever holds one must drop it first);
    // one bend at (first X, last Y) makes the route a right angle.
    virtual void MakeRightAngle();
    // The middle label's anchor back on the first segment at its Ratio.
    void RecenterMiddle();

    void RouteHandleMoved(TDCHandle& handle) override;
    TDCObject* RouteEnd(std::uint8_t role) const override;
    std::vector<TPoint> RoutePoints() const override;
    // A new bend handle (role 0) at the point, at that place of the route.
    TDCHandle& InsertBend(std::size_t index, TPoint point);

    static std::unique_ptr<TDCCustomEdge> CreateFromData(TDCValueReader& reader, const TDCReadContext& context);
    static std::unique_ptr<TDCCustomEdge> CreateFromText(TDCTextReader& reader, const TDCReadContext& context);

protected:
    // Every handle when selected, else the selected bends; on the screen only.
    void PaintHandles(const TDCPaintContext& context);
    void PolylineThroughHandles(ICanvas& canvas, double factor, TPoint offset) const;
    // The middle label's place (binary: without its text, which the styled
    // edge's record replaces by the style name; text: with it), then the
    // bends.
    void WriteMiddleAndBends(TDCValueWriter& writer) const;
    void ReadMiddleAndBends(TDCValueReader& reader);
    void WriteMiddleAndBendsText(TDCTextWriter& writer) const;
    void ReadMiddleAndBendsText(TDCTextReader& reader);
    // The stored bends replace those the constructor made (a loop's three
    // corners), so that a loop read and written keeps its route.
    void DropBends();
};

// The ends of a stored edge: the last vertex with each Id; EDCRecordError
// "Vertex Id not found" when one is missing.
struct TDCStoredEnds {
    std::int32_t Id = 0;
    TDCObject* Source = nullptr;
    TDCObject* Target = nullptr;
    TPoint P1;
    TPoint P2;
};
TDCStoredEnds ReadStoredEnds(TDCValueReader& reader, const TDCReadContext& context);
TDCStoredEnds ReadStoredEndsText(TDCTextReader& reader, const TDCReadContext& context);
void WriteStoredEnds(TDCValueWriter& writer, const TDCCustomEdge& edge);
void WriteStoredEndsText(TDCTextWriter& writer, const TDCCustomEdge& edge);

}  // namespace vessaro
