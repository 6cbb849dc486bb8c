#pragma once
// HTML font sizes (1 to 7) and points, both ways.

namespace vessaro {

// 8, 10, 12, 14, 18, 24, 36 points for sizes 1 to 7; 6 below 1, five times
// the size above 7.
int HTMLFontSizeToPoints(int size);
// The HTML size whose range holds the points; the points divided by 5 above 36.
int PointsToHTMLFontSize(int points);

}  // namespace vessaro
