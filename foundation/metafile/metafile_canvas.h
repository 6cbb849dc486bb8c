#pragma once
// What the two metafile writers share: the canvas state (pen, brush, font,
// clip) and the turning of each drawing call into the device state it
// needs (the selected pen, brush and font, text colour, background mode,
// mixing mode, a clip saved around the call) and the record that draws.
// The device state is written only when it changes. A format derives and
// writes the records; the pixel is its unit, 96 to the inch.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/canvas.h"

namespace vessaro {

// Measures text in a font: the screen's metrics for a picture of the
// screen, the fixed ones by default.
using TMetafileMetricsMaker = std::function<std::unique_ptr<ITextMetrics>(const TCanvasFont& font)>;

// One text record: its characters with the advance of each, the
// rectangle of a clipped or opaque text, and the options.
struct TMetafileText {
    TPoint Origin;
    std::u32string Characters;
    std::vector<int> Advances;
    std::optional<TRect> Rect;
    std::uint32_t Options = 0;
    int Width = 0;
    int Height = 0;
};

class TMetafileCanvas : public ICanvas {
public:
    // A picture of width x height pixels.
    TMetafileCanvas(int width, int height, TMetafileMetricsMaker metrics);
    ~TMetafileCanvas() override;

    int PictureWidth() const { return width_; }
    int PictureHeight() const { return height_; }

    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;

    const TCanvasPen& Pen() const override { return pen_; }
    void SetPen(const TCanvasPen& pen) override { pen_ = pen; }
    const TCanvasBrush& Brush() const override { return brush_; }
    void SetBrush(const TCanvasBrush& brush) override { brush_ = brush; }
    const TCanvasFont& Font() const override { return font_; }
    void SetFont(const TCanvasFont& font) override;
    TRect ClipRect() const override;
    void SetClipRect(const TRect& rect) override { clip_ = rect; }
    void RemoveClip() override { clip_.reset(); }

    void MoveTo(TPoint point) override;
    void LineTo(TPoint point) override;
    void Rectangle(const TRect& rect) override;
    void FillRect(const TRect& rect) override;
    void TextOut(TPoint point, std::string_view text) override;
    void RoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight) override;
    void Ellipse(const TRect& rect) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void TextRect(const TRect& rect, TPoint point, std::string_view text) override;
    void StretchDraw(const TRect& rect, const TCanvasBitmap& bitmap) override;

protected:
    // ---- Device state: each call creates the object, selects it and
    // deletes the one it replaces ----
    virtual void WritePen(const TCanvasPen& pen) = 0;
    virtual void WriteBrush(const TCanvasBrush& brush) = 0;
    virtual void WriteFont(const TCanvasFont& font) = 0;
    virtual void WriteTextColor(TCanvasColor color) = 0;
    virtual void WriteBackgroundMode(std::uint32_t mode) = 0;
    virtual void WriteBackgroundColor(TCanvasColor color) = 0;
    virtual void WriteRop2(std::uint32_t rop) = 0;
    virtual void WriteSaveDC() = 0;
    virtual void WriteRestoreDC() = 0;
    virtual void WriteIntersectClip(const TRect& rect) = 0;

    // ---- Drawing records ----
    virtual void WriteMoveTo(TPoint point) = 0;
    virtual void WriteLineTo(TPoint point) = 0;
    virtual void WriteRectangle(const TRect& rect) = 0;
    virtual void WriteRoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight) = 0;
    virtual void WriteEllipse(const TRect& rect) = 0;
    virtual void WritePolygon(const std::vector<TPoint>& points) = 0;
    virtual void WriteText(const TMetafileText& text) = 0;
    virtual void WriteStretchBitmap(const TRect& rect, const TCanvasBitmap& bitmap) = 0;

private:
    // The device state a drawing call needs, written when it differs.
    void UsePen(const TCanvasPen& pen);
    void UseBrush(const TCanvasBrush& brush);
    void UseShapeState();
    void UseTextState(bool opaque);
    // Runs the drawing inside the clip, when there is one.
    void Clipped(const std::function<void()>& draw);
    TMetafileText MakeText(TPoint point, std::string_view text);
    const ITextMetrics& Metrics() const;

    int width_;
    int height_;
    TMetafileMetricsMaker metricsMaker_;
    mutable std::unique_ptr<ITextMetrics> metrics_;
    TCanvasPen pen_;
    TCanvasBrush brush_;
    TCanvasFont font_;
    std::optional<TRect> clip_;

    // What the device holds now; empty until first written.
    std::optional<TCanvasPen> devicePen_;
    std::optional<TCanvasBrush> deviceBrush_;
    std::optional<TCanvasFont> deviceFont_;
    std::optional<TCanvasColor> deviceTextColor_;
    std::optional<std::uint32_t> deviceBackgroundMode_;
    std::optional<TCanvasColor> deviceBackgroundColor_;
    std::optional<std::uint32_t> deviceRop2_;
};

}  // namespace vessaro
