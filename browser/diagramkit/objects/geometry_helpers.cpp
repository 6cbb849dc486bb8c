// The kit's geometry helpers.

#include "browser/diagramkit/objects/geometry_helpers.h"

#include <cmath>
#include <utility>

#include "browser/diagramkit/values/scaling.h"

namespace vessaro {

TRect NormalizeRect(TRect rect) {
    if (rect.Left > rect.Right) std::swap(rect.Left, rect.Right);
    if (rect.Top > rect.Bottom) std::swap(rect.Top, rect.Bottom);
    return rect;
}

// The strict bounds accept -3 to 3, and the 999 that DistanceToSegment returns for a miss is never
// near.
bool IsNear(int distance) { return distance > -4 && distance < 4; }

namespace {

// The position of the foot of P along AB: 0 at A, 1 at B.
double FootParameter(TPoint p, TPoint a, TPoint b) {
    const double dx = static_cast<double>(b.X) - a.X;
    const double dy = static_cast<double>(b.Y) - a.Y;
    // Divides by the squared length of AB, so callers must rule out A = B first.
    return ((static_cast<double>(p.X) - a.X) * dx + (static_cast<double>(p.Y) - a.Y) * dy) / (dx * dx + dy * dy);
}

}  // namespace

int DistanceToSegment(TPoint p, TPoint a, TPoint b) {
    if (a.X == b.X && a.Y == b.Y) return 999;
    const double t = FootParameter(p, a, b);
    // A foot exactly on A or B counts as a miss too.
    if (!(t > 0.0 && t < 1.0)) return 999;
    const double dx = static_cast<double>(b.X) - a.X;
    const double dy = static_cast<double>(b.Y) - a.Y;
    // The sign tells the side of the line: for P (5, 3), A (0, 0) and B (10, 0) the cross product
    // is -30, and divided by the length 10 it gives -3.
    const double cross = (static_cast<double>(a.Y) - p.Y) * dx - (static_cast<double>(a.X) - p.X) * dy;
    return DCRound(cross / std::sqrt(dx * dx + dy * dy));
}

TPoint ProjectPoint(TPoint p, TPoint a, TPoint b) {
    if (a.X == b.X && a.Y == b.Y) return p;
    const double t = FootParameter(p, a, b);
    // The parameter is not limited to 0 to 1, so the foot may lie on the line beyond A or B;
    // callers that need it on the segment must test for that.
    return {DCRound(a.X + t * (static_cast<double>(b.X) - a.X)), DCRound(a.Y + t * (static_cast<double>(b.Y) - a.Y))};
}

TPoint MirrorPoint(TPoint p, TPoint a, TPoint b) {
    const TPoint foot = ProjectPoint(p, a, b);
    // Doubling in 64 bits keeps large coordinates from overflowing before the clamp.
    return {DCClamp(2LL * foot.X - p.X), DCClamp(2LL * foot.Y - p.Y)};
}

bool RectInsideRect(const TRect& a, const TRect& b) {
    return a.Left >= b.Left && a.Right <= b.Right && a.Top >= b.Top && a.Bottom <= b.Bottom;
}

bool PointInRect(TPoint p, const TRect& r) { return r.Left <= p.X && p.X <= r.Right && r.Top <= p.Y && p.Y <= r.Bottom; }

// A value of 10 at 600 printer and 96 screen dpi becomes 62.5; a screen dpi of 0 returns the value
// unchanged instead of dividing by it.
double PrinterScale(double value, int printerDpi, int screenDpi) {
    return screenDpi == 0 ? value : value * (static_cast<double>(printerDpi) / screenDpi);
}

}  // namespace vessaro
