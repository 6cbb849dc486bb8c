#pragma once
// The bare vertex: a rectangle in diagram units with a handle at each
// corner, drawn, hit, moved and resized, stored as its Id and rectangle.

#include <memory>
#include <vector>

#include "browser/diagramkit/objects/handle.h"
#include "browser/diagramkit/read_context.h"

namespace vessaro {

class TDCCustomVertex : public TDCObject {
public:
    // The 100 x 50 rectangle round the centre, with its corner handles.
    explicit TDCCustomVertex(TPoint centre);

    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    // Top-left (role 3), top-right (4), bottom-right (6), bottom-left (5).
    std::vector<std::unique_ptr<TDCHandle>> Corners;

    TRect Rect() const { return {Left, Top, Right, Bottom}; }
    TPoint Centre() const;
    virtual std::string ClassName() const { return "TDCCustomVertex"; }

    void Paint(const TDCPaintContext& context) override;
    void PaintOutline(ICanvas& canvas, TCanvasColor color, double scaleFactor) override;
    // The vertex when the point is in its rectangle (edges included), a
    // corner handle that is hit over it.
    TDCObject* HitTest(TPoint point) override;
    // The rectangle and the ends of the edges on it follow.
    void MoveBy(TPoint grab, TPoint delta) override;
    bool InsideRect(const TRect& rect) const override;
    // Id, Left, Top, Right, Bottom.
    void WriteData(TDCValueWriter& writer) const override;
    // The Id; then Left, Top, Right and Bottom on one line.
    void WriteText(TDCTextWriter& writer) const override;
    // Where the segment AB crosses the outline (sides top, right, bottom,
    // left; the last crossed wins); B when it crosses none.
    TPoint BorderPoint(TPoint a, TPoint b) const override;
    // The point clamped into the rectangle, minus the origin.
    TPoint ConnectPoint(TPoint point, TPoint origin) const override;
    // Where a new edge to `other` starts on the vertex; the bare vertex
    // leaves the point.
    virtual void InitialConnectPoint(TPoint& point, TDCObject* other) const;
    virtual void UpdateHandles();
    // A corner dragged: the rectangle grows or shrinks unless it would
    // become 10 units or less wide or high.
    void ResizeBy(int role, TPoint delta) override;

    // The readers restore the whole stored rectangle.
    static std::unique_ptr<TDCCustomVertex> CreateFromData(TDCValueReader& reader, const TDCReadContext& context);
    static std::unique_ptr<TDCCustomVertex> CreateFromText(TDCTextReader& reader, const TDCReadContext& context);

protected:
    void PaintCorners(const TDCPaintContext& context);
};

// The centre a stored rectangle is made round: Left + Round(width x 0.5),
// Top + Round(height x 0.5).
TPoint StoredCentre(int left, int top, int right, int bottom);

}  // namespace vessaro
