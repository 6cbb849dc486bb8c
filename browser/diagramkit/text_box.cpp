// Text boxes: placement on the edge's route at creation, and painting.

#include "browser/diagramkit/text_box.h"

#include <cmath>
#include <numbers>

#include "browser/diagramkit/values/scaling.h"

namespace vessaro {

// Places a text box beside its edge and finds the segment it belongs to. The constructor takes the
// edge's route, puts the anchor on the chosen segment, and moves the text away from it using
// SegmentDirection and TextBoxOffset. AnchorSegment later reads the route of the first attached
// object afresh, so its answer follows a changed route.
bool TextBoxSegment(const std::vector<TPoint>& route, std::uint8_t position, TPoint& start, TPoint& end) {
    const std::size_t n = route.size();
    if (n < 2) return false;
    if (position == 1) {
        // Four points give m = 2 and the segment from route[1] to route[2]; five points also give
        // m = 2, but both ends are then route[2].
        const std::size_t m = n / 2;
        start = route[n % 2 == 0 ? m - 1 : m];
        end = route[m];
    } else if (position == 2) {
        start = route[n - 2];
        end = route[n - 1];
    } else {
        start = route[0];
        end = route[1];
    }
    return true;
}

double SegmentDirection(TPoint from, TPoint to) {
    const double dx = static_cast<double>(to.X) - from.X;
    const double dy = static_cast<double>(to.Y) - from.Y;
    // This also keeps the division below from a zero dx, including a segment whose two ends
    // coincide.
    if (dx == 0.0) return 0.0;
    double direction = std::atan(dy / dx);
    // The arctangent covers only directions to the right: a segment from (0, 0) to (-10, 0) gives
    // 0 there and becomes -pi here.
    if (dx < 0) direction -= std::numbers::pi;
    return direction;
}

TPoint TextBoxOffset(double direction, int angle, int distance) {
    const double a = direction + angle * std::numbers::pi / 180;
    double c = std::cos(a);
    double s = std::sin(a);
    if (!std::isfinite(c)) c = 0;
    if (!std::isfinite(s)) s = 0;
    return {DCRound(c * distance), DCRound(s * distance)};
}

TDCTextBox::TDCTextBox(TDCObject* edge, const TDCTextboxStyle& style) : TDCAdjacent(edge, {0, 0}), Style(style) {
    const std::vector<TPoint> route = edge == nullptr ? std::vector<TPoint>{} : edge->RoutePoints();
    if (route.size() < 2) return;
    // A and B: the segment from the end the box is nearer to.
    TPoint a = route[0];
    TPoint b = route[1];
    double along = 0.25;
    if (Style.Position == 1) {
        TextBoxSegment(route, 1, a, b);
        along = 0.5;
    } else if (Style.Position == 2) {
        // The segment is taken backwards, so the quarter counts from the route's end and the
        // direction points back along the route, unlike the order TextBoxSegment gives.
        a = route[route.size() - 1];
        b = route[route.size() - 2];
    }
    const TPoint anchor{DCRound(a.X + (static_cast<double>(b.X) - a.X) * along),
                        DCRound(a.Y + (static_cast<double>(b.Y) - a.Y) * along)};
    AnchorHandle->SetPosition(anchor);
    AnchorHandle->MoveBy(anchor, {0, 0});
    const TPoint offset = TextBoxOffset(SegmentDirection(a, b), Style.Angle, Style.Distance);
    // The sum is made in 64 bits and clamped, because an anchor near the int limits plus the
    // offset could overflow an int.
    const TPoint reference{DCClamp(static_cast<std::int64_t>(anchor.X) + offset.X),
                           DCClamp(static_cast<std::int64_t>(anchor.Y) + offset.Y)};
    MoveBy({X, Y}, {reference.X - X, reference.Y - Y});
}

void TDCTextBox::Paint(const TDCPaintContext& context) { Style.Draw({}, context, this); }

bool TDCTextBox::AnchorSegment(TPoint& start, TPoint& end) const {
    if (Attached.empty() || Attached.front() == nullptr) return false;
    return TextBoxSegment(Attached.front()->RoutePoints(), Style.Position, start, end);
}

}  // namespace vessaro
