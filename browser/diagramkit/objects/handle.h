#pragma once
// The 9 x 9 grip by which an object is resized or routed: a vertex corner,
// an edge's end or bend, or the anchor of a text area on an edge.

#include <cstdint>

#include "browser/diagramkit/objects/diagram_object.h"

namespace vessaro {

enum TDCHandleRole : std::uint8_t {
    hrBend = 0,
    hrFirst = 1,
    hrLast = 2,
    hrTopLeft = 3,
    hrTopRight = 4,
    hrBottomLeft = 5,
    hrBottomRight = 6,
    hrAnchor = 7,
};

class TDCHandle : public TDCObject {
public:
    TDCHandle(TPoint position, TDCObject* owner, std::uint8_t role);

    std::uint8_t Role;
    int X = 0;
    int Y = 0;
    // The hit square, edges included: the centre +- 4.
    TRect HitRect() const { return {X - 4, Y - 4, X + 4, Y + 4}; }
    TDCObject* Owner() const { return Attached.empty() ? nullptr : Attached.front(); }

    void SetPosition(TPoint point);

    // A filled square of 9 x 9 screen pixels round the scaled centre, pen
    // and brush in the context's colour.
    void Paint(const TDCPaintContext& context) override;
    void PaintOutline(ICanvas& canvas, TCanvasColor color, double scaleFactor) override;
    TDCObject* HitTest(TPoint point) override;
    void MoveBy(TPoint grab, TPoint delta) override;
    bool InsideRect(const TRect& rect) const override;
    // Handles are stored by their owners.
    void WriteData(TDCValueWriter&) const override {}
    void HandleMoveBy(TPoint delta) override;
    // An edge end released at `point`: the start (role 1) or end (role 2)
    // handle moves to where the object it ends on lets it connect.
    void SnapToOwner(TPoint point);
};

}  // namespace vessaro
