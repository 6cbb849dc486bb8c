#pragma once
// A text area tied to an anchor point on an edge's route (the middle label
// of an edge): its text at a reference point, the anchor handle, and where
// along its segment the anchor sits.

#include <memory>
#include <string>

#include "browser/diagramkit/objects/diagram_object.h"
#include "browser/diagramkit/objects/handle.h"

namespace vessaro {

class TDCAdjacent : public TDCObject {
public:
    TDCAdjacent(TDCObject* owner, TPoint anchor);

    // The text's reference point, at first the anchor.
    int X = 0;
    int Y = 0;
    std::unique_ptr<TDCHandle> AnchorHandle;
    // The text rectangle in diagram units, written by Paint.
    TRect TextRect;
    std::string Text;
    // The anchor's place along its segment: 0 at the start, 1 at the end.
    double Ratio = 0.0;

    // The text in "Arial" 10 pt scaled, framed with a clear pen, centred on
    // the reference point; the anchor handle when selected.
    void Paint(const TDCPaintContext& context) override;
    void PaintOutline(ICanvas& canvas, TCanvasColor color, double scaleFactor) override;
    TDCObject* HitTest(TPoint point) override;
    // Moves the text and its rectangle, not the anchor.
    void MoveBy(TPoint grab, TPoint delta) override;
    bool InsideRect(const TRect& rect) const override;
    // The segment of the owner's route the anchor slides on and Ratio is
    // measured along: the route's first segment; false without one.
    virtual bool AnchorSegment(TPoint& start, TPoint& end) const;
    void WriteData(TDCValueWriter&) const override {}
};

}  // namespace vessaro
