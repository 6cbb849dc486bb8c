#pragma once
// The geometry the kit's vertices, edges and box share: rectangles, points
// near a segment, projections and reflections.

#include "foundation/base/geometry.h"

namespace vessaro {

// Left <= Right and Top <= Bottom.
TRect NormalizeRect(TRect rect);
// True when |distance| < 4.
bool IsNear(int distance);
// 999 when A = B or when the foot of P on AB is not strictly between them;
// else the signed distance from P to the line, rounded.
int DistanceToSegment(TPoint p, TPoint a, TPoint b);
// The foot of P on the line AB (P itself when A = B).
TPoint ProjectPoint(TPoint p, TPoint a, TPoint b);
// P reflected across the line AB.
TPoint MirrorPoint(TPoint p, TPoint a, TPoint b);
// A within B, edges included.
bool RectInsideRect(const TRect& a, const TRect& b);
// Edges included.
bool PointInRect(TPoint p, const TRect& r);
// B - A.
inline TPoint PointDiff(TPoint a, TPoint b) { return {b.X - a.X, b.Y - a.Y}; }
inline int MaxInt2(int a, int b) { return a > b ? a : b; }
inline int MinInt2(int a, int b) { return a < b ? a : b; }
// value x printer dpi / screen dpi.
double PrinterScale(double value, int printerDpi, int screenDpi);

}  // namespace vessaro
