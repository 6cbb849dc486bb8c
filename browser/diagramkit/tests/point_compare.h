/*
 * Compares points and rectangles field by field and prints their coordinates in parentheses, so
 * that a failed gtest expectation shows readable numbers instead of raw bytes. Rectangles are not
 * normalized first, so swapped edges make them unequal.
 */
#pragma once
// Points and rectangles compared and printed in the kit's tests.

#include <ostream>

#include "foundation/base/geometry.h"

namespace vessaro {

inline bool operator==(const TPoint& a, const TPoint& b) { return a.X == b.X && a.Y == b.Y; }
inline bool operator==(const TRect& a, const TRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}
inline std::ostream& operator<<(std::ostream& out, const TPoint& p) { return out << "(" << p.X << ", " << p.Y << ")"; }
inline std::ostream& operator<<(std::ostream& out, const TRect& r) {
    return out << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

}  // namespace vessaro
