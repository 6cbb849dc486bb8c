#pragma once
// The shapes at the ends of a styled edge: arrows, open arrows, circles and
// diamonds, drawn at the point where the route meets the end's outline.

#include "browser/diagramkit/objects/diagram_object.h"
#include "browser/diagramkit/styles/edge_style.h"

namespace vessaro {

// The base points of an arrow of the size with its tip at A, along the
// route's end segment from `before` to `end`: A + k(-dy - 2dx, dx - 2dy) and
// A + k(dy - 2dx, -dx - 2dy) with (dx, dy) = end - before and k = size /
// its length (0 for a zero length), rounded.
void ArrowBasePoints(TPoint a, TPoint before, TPoint end, int size, TPoint& base1, TPoint& base2);

// Draws the end shape of that kind with the canvas's pen and brush (a
// custom end through the style's OnDrawCustomEnd); positions in diagram
// units, circles of `size` screen pixels.
void PaintEdgeEnd(const TDCPaintContext& context, const TDCEdgeStyle& style, std::uint8_t kind, TPoint a,
                  TPoint before, TPoint end, TDCObject* edge);

}  // namespace vessaro
