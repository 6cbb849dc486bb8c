#pragma once
// The canvas (foundation/base/canvas.h) drawn with a QPainter, and text
// metrics of a font measured by Qt without a painter (what a layout needs
// before anything is painted).

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <optional>
#include <string_view>

#include "foundation/base/canvas.h"

namespace vessaro {

QColor QtCanvasColor(TCanvasColor color);
QFont QtCanvasFont(const TCanvasFont& font);

// The metrics of one font as Qt measures it: "Arial" at 8 points by
// default (Liberation Sans stands in with the same widths where Arial is
// missing).
class TQtTextMetrics : public ITextMetrics {
public:
    explicit TQtTextMetrics(const TCanvasFont& font = TCanvasFont());
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;

private:
    QFontMetrics metrics_;
};

// Draws on the painter given; the painter must outlive the canvas. The
// canvas's pen, brush and font start as their defaults and are set on the
// painter when the canvas is made.
class TQtCanvas : public ICanvas {
public:
    explicit TQtCanvas(QPainter& painter);

    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;

    const TCanvasPen& Pen() const override { return pen_; }
    void SetPen(const TCanvasPen& pen) override;
    const TCanvasBrush& Brush() const override { return brush_; }
    void SetBrush(const TCanvasBrush& brush) override;
    const TCanvasFont& Font() const override { return font_; }
    void SetFont(const TCanvasFont& font) override;
    TRect ClipRect() const override;
    void SetClipRect(const TRect& rect) override;
    void RemoveClip() override;

    void MoveTo(TPoint point) override;
    void LineTo(TPoint point) override;
    void Rectangle(const TRect& rect) override;
    void FillRect(const TRect& rect) override;
    void TextOut(TPoint point, std::string_view text) override;

protected:
    QPainter& Painter() { return painter_; }
    // The painter's pen and brush for outlines and fills: none for a clear
    // style.
    QPen OutlinePen() const;
    QBrush FillBrush() const;
    // Applies the pen's mode to the painter for one drawing.
    void BeginStroke();
    void EndStroke();

private:
    QPainter& painter_;
    TCanvasPen pen_;
    TCanvasBrush brush_;
    TCanvasFont font_;
    QFontMetrics metrics_;
    TPoint position_;
    std::optional<TRect> clip_;
};

}  // namespace vessaro
