#pragma once
// The kit's scaling between diagram units and the screen: every Round is
// to the nearest integer with halves to the even neighbour (the diagrams'
// one rounding), Trunc truncates toward zero.

#include <cstdint>

#include "browser/diagrams/rounding.h"
#include "foundation/base/geometry.h"

namespace vessaro {

inline int DCRound(double value) {
    const std::int64_t rounded = RoundHalfEven(value);
    if (rounded > INT32_MAX) return INT32_MAX;
    if (rounded < INT32_MIN) return INT32_MIN;
    return static_cast<int>(rounded);
}

// Round(v x percent x 0.01).
inline int ScaleValue(int value, int percent) { return DCRound(value * (percent * 0.01)); }
// Round(v x factor).
inline int ScaleByFactor(int value, double factor) { return DCRound(value * factor); }
inline TPoint ScalePoint(TPoint point, int percent) {
    const double factor = percent * 0.01;
    return {DCRound(point.X * factor), DCRound(point.Y * factor)};
}
// Round(v x (100 / percent)); a percent of 0 leaves the value.
inline int UnscaleValue(int value, int percent) {
    return percent == 0 ? value : DCRound(value * (100.0 / percent));
}
inline TPoint UnscalePoint(TPoint point, int percent) {
    return {UnscaleValue(point.X, percent), UnscaleValue(point.Y, percent)};
}
// a / (span x 0.01); 0 for an empty span.
inline double PercentOf(int a, int span) { return span == 0 ? 0.0 : a / (span * 0.01); }

// A diagram position on the screen: ScaleByFactor(position - offset).
// Sums of hostile coordinates are taken in 64 bits and the result clamped.
inline int ToScreen(std::int64_t position, std::int64_t offset, double factor) {
    return DCRound(static_cast<double>(position - offset) * factor);
}
// A 64-bit result clamped into an int.
inline int DCClamp(std::int64_t value) { return DCRound(static_cast<double>(value)); }

}  // namespace vessaro
