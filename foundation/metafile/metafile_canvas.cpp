// The canvas state of the metafile writers and the device state each
// drawing call needs.

#include "foundation/metafile/metafile_canvas.h"

#include "foundation/base/fixed_text_metrics.h"
#include "foundation/base/utf8_ansi.h"
#include "foundation/metafile/gdi_values.h"

namespace vessaro {

namespace {

// The pen and brush as the device holds them: the mode is the mixing
// mode's, and a font's colour the text colour's.
TCanvasPen DevicePen(TCanvasPen pen) {
    // The mode is written as a record of its own. With it evened out here, pens that differ only
    // in mode compare equal and no new pen is created.
    pen.Mode = TCanvasPenMode::Copy;
    // All clear pens become one value, since their colour and width do not show.
    if (pen.Style == TCanvasPenStyle::Clear) pen = TCanvasPen{kCanvasBlack, 1, TCanvasPenStyle::Clear};
    return pen;
}

TCanvasBrush DeviceBrush(TCanvasBrush brush) {
    if (brush.Style == TCanvasBrushStyle::Clear) brush.Color = kCanvasWhite;
    return brush;
}

TCanvasFont DeviceFont(TCanvasFont font) {
    // Fonts that differ only in colour share one font object and the same metrics.
    font.Color = kCanvasBlack;
    return font;
}

}  // namespace

TMetafileCanvas::TMetafileCanvas(int width, int height, TMetafileMetricsMaker metrics)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height), metricsMaker_(std::move(metrics)) {}

TMetafileCanvas::~TMetafileCanvas() = default;

// Made at the first measurement and kept until SetFont drops them. Without a maker, or when it
// returns null, the fixed metrics are used, so the reference is always valid.
const ITextMetrics& TMetafileCanvas::Metrics() const {
    if (!metrics_) {
        if (metricsMaker_) metrics_ = metricsMaker_(font_);
        if (!metrics_) metrics_ = std::make_unique<TFixedTextMetrics>();
    }
    return *metrics_;
}

int TMetafileCanvas::TextWidth(std::string_view text) const { return Metrics().TextWidth(text); }

int TMetafileCanvas::TextHeight(std::string_view text) const { return Metrics().TextHeight(text); }

void TMetafileCanvas::SetFont(const TCanvasFont& font) {
    // A change of colour alone leaves the widths as they are, so the metrics are kept.
    if (!(DeviceFont(font) == DeviceFont(font_))) metrics_.reset();
    font_ = font;
}

TRect TMetafileCanvas::ClipRect() const { return clip_ ? *clip_ : TRect{0, 0, width_, height_}; }

void TMetafileCanvas::UsePen(const TCanvasPen& pen) {
    const TCanvasPen device = DevicePen(pen);
    // An empty optional differs from every value, so the first use always writes its record.
    if (devicePen_ != device) {
        WritePen(device);
        devicePen_ = device;
    }
    const std::uint32_t rop = GdiRop2(pen.Mode);
    if (deviceRop2_ != rop) {
        WriteRop2(rop);
        deviceRop2_ = rop;
    }
}

void TMetafileCanvas::UseBrush(const TCanvasBrush& brush) {
    const TCanvasBrush device = DeviceBrush(brush);
    if (deviceBrush_ != device) {
        WriteBrush(device);
        deviceBrush_ = device;
    }
    // A hatch lies over what is below it.
    if (GdiBrushStyle(brush.Style) == gdi::kBrushHatched && deviceBackgroundMode_ != gdi::kBackgroundTransparent) {
        WriteBackgroundMode(gdi::kBackgroundTransparent);
        // UseTextState compares with this same field, so opaque text drawn after a hatch switches
        // the mode back.
        deviceBackgroundMode_ = gdi::kBackgroundTransparent;
    }
}

void TMetafileCanvas::UseShapeState() {
    UsePen(pen_);
    UseBrush(brush_);
}

void TMetafileCanvas::UseTextState(bool opaque) {
    const TCanvasFont device = DeviceFont(font_);
    if (deviceFont_ != device) {
        WriteFont(device);
        deviceFont_ = device;
    }
    const TCanvasColor textColor = GdiColor(font_.Color);
    if (deviceTextColor_ != textColor) {
        WriteTextColor(textColor);
        deviceTextColor_ = textColor;
    }
    const std::uint32_t mode = opaque ? gdi::kBackgroundOpaque : gdi::kBackgroundTransparent;
    if (deviceBackgroundMode_ != mode) {
        WriteBackgroundMode(mode);
        deviceBackgroundMode_ = mode;
    }
    const TCanvasColor background = GdiColor(brush_.Color);
    // Transparent text does not paint its background, so the colour is left until opaque text
    // needs it.
    if (opaque && deviceBackgroundColor_ != background) {
        WriteBackgroundColor(background);
        deviceBackgroundColor_ = background;
    }
}

// Pens, brushes, fonts and modes must be written before this call, not inside draw. The restore
// would undo them on the device while the device fields still name them as current, and later
// calls would then skip records they need.
void TMetafileCanvas::Clipped(const std::function<void()>& draw) {
    if (!clip_) {
        draw();
        return;
    }
    // The saved state holds the objects selected before, so restoring it
    // leaves them selected.
    WriteSaveDC();
    // Intersecting can only shrink the clip, so it is done on a saved state; otherwise a later,
    // larger clip could not take effect.
    WriteIntersectClip(*clip_);
    draw();
    WriteRestoreDC();
}

void TMetafileCanvas::MoveTo(TPoint point) { WriteMoveTo(point); }

void TMetafileCanvas::LineTo(TPoint point) {
    UsePen(pen_);
    Clipped([&] { WriteLineTo(point); });
    // Restoring a clipped line's state also restores the pen position.
    if (clip_) WriteMoveTo(point);
}

void TMetafileCanvas::Rectangle(const TRect& rect) {
    UseShapeState();
    Clipped([&] { WriteRectangle(rect); });
}

void TMetafileCanvas::FillRect(const TRect& rect) {
    // A rectangle without an outline fills one pixel less each way.
    UsePen(TCanvasPen{kCanvasBlack, 1, TCanvasPenStyle::Clear});
    // The canvas's own pen is untouched. The next outlined shape finds another pen on the device
    // and selects its own again.
    UseBrush(brush_);
    // 0, 0, 10, 10 is written as 0, 0, 11, 11 and fills 10 x 10 pixels.
    Clipped([&] { WriteRectangle({rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1}); });
}

void TMetafileCanvas::RoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight) {
    UseShapeState();
    Clipped([&] { WriteRoundRect(rect, ellipseWidth, ellipseHeight); });
}

void TMetafileCanvas::Ellipse(const TRect& rect) {
    UseShapeState();
    Clipped([&] { WriteEllipse(rect); });
}

void TMetafileCanvas::Polygon(const std::vector<TPoint>& points) {
    // WritePolygon reads the first point without checking.
    if (points.empty()) return;
    UseShapeState();
    Clipped([&] { WritePolygon(points); });
}

// Each character is measured alone for its advance, and the whole text once more for the width, so
// the advances need not add up to the width.
TMetafileText TMetafileCanvas::MakeText(TPoint point, std::string_view text) {
    TMetafileText result;
    result.Origin = point;
    result.Characters = CanvasCharacters(text);
    const ITextMetrics& metrics = Metrics();
    for (char32_t code : result.Characters) {
        // A byte read as Windows-1252 is measured in its UTF-8 form, like any other character
        // beyond ASCII.
        const std::string one = code < 0x80 ? std::string(1, static_cast<char>(code)) : UTF8Of(code);
        result.Advances.push_back(metrics.TextWidth(one));
    }
    result.Width = metrics.TextWidth(text);
    result.Height = metrics.TextHeight(text);
    return result;
}

void TMetafileCanvas::TextOut(TPoint point, std::string_view text) {
    if (text.empty()) return;
    TMetafileText record = MakeText(point, text);
    // Any brush but a clear one paints the background behind the text, in the brush's colour.
    UseTextState(brush_.Style != TCanvasBrushStyle::Clear);
    Clipped([&] { WriteText(record); });
}

void TMetafileCanvas::TextRect(const TRect& rect, TPoint point, std::string_view text) {
    // Unlike TextOut, empty text is not skipped, since an opaque record still fills the rectangle.
    TMetafileText record = MakeText(point, text);
    const bool opaque = brush_.Style != TCanvasBrushStyle::Clear;
    record.Rect = rect;
    record.Options = gdi::kTextClipped | (opaque ? gdi::kTextOpaque : 0);
    UseTextState(opaque);
    Clipped([&] { WriteText(record); });
}

void TMetafileCanvas::StretchDraw(const TRect& rect, const TCanvasBitmap& bitmap) {
    // The product is formed in size_t, where large sizes do not overflow an int. A bitmap whose
    // pixels do not match its size is not drawn.
    if (bitmap.Width <= 0 || bitmap.Height <= 0 ||
        bitmap.Pixels.size() != static_cast<std::size_t>(bitmap.Width) * static_cast<std::size_t>(bitmap.Height))
        return;
    // The pixels are copied as they are, so no pen, brush or mixing mode has to be set first.
    Clipped([&] { WriteStretchBitmap(rect, bitmap); });
}

}  // namespace vessaro
