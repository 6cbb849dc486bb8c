#pragma once
// A canvas that draws nothing and writes down every drawing call, with the
// pen, brush, font and clip it was made with: what tests of painting code
// compare. It measures text with the fixed metrics.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/canvas.h"
#include "foundation/base/fixed_text_metrics.h"

namespace vessaro {

// One drawing call: its text ("Rectangle 10,10,20,20", "TextOut 3,4 \"Ab\""),
// and the state it was drawn in.
struct TCanvasCall {
    std::string Text;
    TCanvasPen Pen;
    TCanvasBrush Brush;
    TCanvasFont Font;
    std::optional<TRect> Clip;
};

class TRecordingCanvas : public ICanvas {
public:
    // `surface` is the drawing surface ClipRect gives without a clip.
    explicit TRecordingCanvas(TRect surface = {0, 0, 1000, 1000}) : surface_(surface) {}

    const std::vector<TCanvasCall>& Calls() const { return calls_; }
    // The texts of the calls, in order.
    std::vector<std::string> Texts() const;
    void Clear() { calls_.clear(); }

    int TextWidth(std::string_view text) const override { return metrics_.TextWidth(text); }
    int TextHeight(std::string_view text) const override { return metrics_.TextHeight(text); }

    const TCanvasPen& Pen() const override { return pen_; }
    void SetPen(const TCanvasPen& pen) override { pen_ = pen; }
    const TCanvasBrush& Brush() const override { return brush_; }
    void SetBrush(const TCanvasBrush& brush) override { brush_ = brush; }
    const TCanvasFont& Font() const override { return font_; }
    void SetFont(const TCanvasFont& font) override { font_ = font; }
    TRect ClipRect() const override { return clip_ ? *clip_ : surface_; }
    void SetClipRect(const TRect& rect) override { clip_ = rect; }
    void RemoveClip() override { clip_.reset(); }

    void MoveTo(TPoint point) override;
    void LineTo(TPoint point) override;
    void Rectangle(const TRect& rect) override;
    void FillRect(const TRect& rect) override;
    void TextOut(TPoint point, std::string_view text) override;

protected:
    void Record(std::string text);
    static std::string PointText(TPoint point);
    static std::string RectText(const TRect& rect);

private:
    TFixedTextMetrics metrics_;
    TRect surface_;
    std::optional<TRect> clip_;
    TCanvasPen pen_;
    TCanvasBrush brush_;
    TCanvasFont font_;
    std::vector<TCanvasCall> calls_;
};

}  // namespace vessaro
