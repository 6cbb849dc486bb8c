#pragma once
// The canvas every self-painting window draws on, free of any window
// library: a pen, a brush and a font, lines, rectangles and text, a clip,
// and the text metrics of the current font. The recording canvas
// (recording_canvas.h) serves the tests, the QPainter canvas
// (foundation/qt/qt_canvas.h) the windows.
//
// Coordinates are whole device units (pixels on the screen). Rectangles
// exclude their right and bottom edges. Colours are 0x00BBGGRR, red in the
// low byte.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/base/geometry.h"

namespace vessaro {

using TCanvasColor = std::uint32_t;

constexpr TCanvasColor CanvasRgb(int red, int green, int blue) {
    return static_cast<TCanvasColor>(red & 0xFF) | static_cast<TCanvasColor>(green & 0xFF) << 8 |
           static_cast<TCanvasColor>(blue & 0xFF) << 16;
}

constexpr TCanvasColor kCanvasBlack = 0x000000;
constexpr TCanvasColor kCanvasWhite = 0xFFFFFF;

// How a pen strokes: its dash pattern, or nothing (Clear); InsideFrame is
// solid.
enum class TCanvasPenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };

// How a pen's colour meets what is already drawn: Copy paints over it,
// NotXor inverts so that drawing the same line twice restores the picture.
enum class TCanvasPenMode { Copy, NotXor };

// How a brush fills: with its colour, not at all (Clear), or with a hatch of
// thin lines in its colour over what lies below.
enum class TCanvasBrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

struct TCanvasPen {
    TCanvasColor Color = kCanvasBlack;
    int Width = 1;
    TCanvasPenStyle Style = TCanvasPenStyle::Solid;
    TCanvasPenMode Mode = TCanvasPenMode::Copy;
    bool operator==(const TCanvasPen&) const = default;
};

struct TCanvasBrush {
    TCanvasColor Color = kCanvasWhite;
    TCanvasBrushStyle Style = TCanvasBrushStyle::Solid;
    bool operator==(const TCanvasBrush&) const = default;
};

// Height in pixels: negative gives the character height without the
// leading (-11 is 8 points on a 96-dpi screen), positive the cell height.
struct TCanvasFont {
    std::string Name = "Arial";
    int Height = -11;
    TCanvasColor Color = kCanvasBlack;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const TCanvasFont&) const = default;
};

// The pixel height of a font of `points` points on a screen of `dpi` dots
// an inch, negative as the font's Height takes it.
constexpr int FontHeightForPoints(int points, int dpi = 96) { return -((points * dpi + 36) / 72); }

// The size of a text in the current font, in the canvas's units.
class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    virtual int TextWidth(std::string_view text) const = 0;
    virtual int TextHeight(std::string_view text) const = 0;
};

class ICanvas : public ITextMetrics {
public:
    // ---- State: pen, brush, font and the clip ----
    virtual const TCanvasPen& Pen() const = 0;
    virtual void SetPen(const TCanvasPen& pen) = 0;
    virtual const TCanvasBrush& Brush() const = 0;
    virtual void SetBrush(const TCanvasBrush& brush) = 0;
    virtual const TCanvasFont& Font() const = 0;
    virtual void SetFont(const TCanvasFont& font) = 0;
    // Drawing stays inside the clip; ClipRect is the clip, or the whole
    // drawing surface when there is none.
    virtual TRect ClipRect() const = 0;
    virtual void SetClipRect(const TRect& rect) = 0;
    virtual void RemoveClip() = 0;

    // ---- Lines, rectangles and text ----
    // MoveTo sets the pen position; LineTo draws with the pen from there and
    // moves it.
    virtual void MoveTo(TPoint point) = 0;
    virtual void LineTo(TPoint point) = 0;
    // The outline with the pen, the inside with the brush.
    virtual void Rectangle(const TRect& rect) = 0;
    // The brush alone, no outline.
    virtual void FillRect(const TRect& rect) = 0;
    // The text with its top-left corner at `point`, in the font's colour;
    // unless the brush is clear its cell is first filled with the brush.
    virtual void TextOut(TPoint point, std::string_view text) = 0;
};

}  // namespace vessaro
