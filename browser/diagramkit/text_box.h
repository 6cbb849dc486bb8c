#pragma once
// A text box on a styled edge: an adjacent text made from a text-box style,
// with its own copy of that style, anchored on the segment of the route its
// style's Position names.

#include <vector>

#include "browser/diagramkit/objects/adjacent.h"
#include "browser/diagramkit/styles/textbox_style.h"

namespace vessaro {

// The segment of a route a text box of that Position sits on: 0 the first,
// 1 the middle (both ends the middle point on a route of an odd number of
// points), 2 the last, from its start to its end; false for a route of
// fewer than two points. Other positions count as the first.
bool TextBoxSegment(const std::vector<TPoint>& route, std::uint8_t position, TPoint& start, TPoint& end);

// The direction of a segment in radians: arctan(dy / dx), 0 for a vertical
// segment, turned by -pi when dx is negative.
double SegmentDirection(TPoint from, TPoint to);

// The offset of a box's reference point from its anchor: the distance in
// the direction plus the style's angle (degrees), each coordinate rounded.
TPoint TextBoxOffset(double direction, int angle, int distance);

class TDCTextBox : public TDCAdjacent {
public:
    // The box of the edge (whose route must be made), placed at once: its
    // anchor a quarter along its segment (from the route's end for the last
    // segment) or at the middle, its text at the style's distance and angle.
    TDCTextBox(TDCObject* edge, const TDCTextboxStyle& style);

    TDCTextboxStyle Style;

    // The style's drawing: nothing without a text.
    void Paint(const TDCPaintContext& context) override;
    // The box's own segment (by its style's Position).
    bool AnchorSegment(TPoint& start, TPoint& end) const override;
};

}  // namespace vessaro
