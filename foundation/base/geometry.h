#pragma once
// Points and rectangles in screen or diagram coordinates: plain values, the
// right and bottom edges exclusive as the windows count them.

namespace vessaro {

struct TPoint {
    int X = 0;
    int Y = 0;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

}  // namespace vessaro
