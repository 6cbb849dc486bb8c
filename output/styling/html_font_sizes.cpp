/*
 * Converts font sizes to points by table and back by upper limits; sizes 1 to 7 survive the round
 * trip, as 5 gives 18 points and 18 gives 5.
 */
#include "output/styling/html_font_sizes.h"

namespace vessaro {

int HTMLFontSizeToPoints(int size) {
    static constexpr int kPoints[] = {8, 10, 12, 14, 18, 24, 36};
    if (size < 1) return 6;
    if (size > 7) return 5 * size;
    return kPoints[size - 1];
}

int PointsToHTMLFontSize(int points) {
    if (points <= 8) return 1;
    if (points <= 10) return 2;
    if (points <= 12) return 3;
    if (points <= 15) return 4;
    if (points <= 20) return 5;
    if (points <= 29) return 6;
    if (points <= 36) return 7;
    // Integer division: 37 points give 7, 40 give 8.
    return points / 5;
}

}  // namespace vessaro
