// The QPainter canvas and Qt's text metrics.

#include "foundation/qt/qt_canvas.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QString>

namespace vessaro {

namespace {

// Translates canvas drawing calls into QPainter calls and measures text with Qt's font metrics.
// The canvas keeps pen and brush as its own values and puts them on the painter only for the
// length of one drawing, between BeginStroke and EndStroke. Font and clip, in contrast, go to the
// painter as soon as they are set and stay there. Text arrives as UTF-8 and is converted here for
// both measuring and drawing, so the two agree.
QString CanvasText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Right and Bottom lie just outside the rectangle: Left 10, Right 30 gives a width of 20. QRect is
// therefore built from sizes, as its own right() is inclusive.
QRect QtRect(const TRect& rect) { return QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top); }

// InsideFrame has no counterpart here and is drawn as a solid line.
Qt::PenStyle QtPenStyle(TCanvasPenStyle style) {
    switch (style) {
        case TCanvasPenStyle::Dash: return Qt::DashLine;
        case TCanvasPenStyle::Dot: return Qt::DotLine;
        case TCanvasPenStyle::DashDot: return Qt::DashDotLine;
        case TCanvasPenStyle::DashDotDot: return Qt::DashDotDotLine;
        case TCanvasPenStyle::Clear: return Qt::NoPen;
        case TCanvasPenStyle::Solid:
        case TCanvasPenStyle::InsideFrame: break;
    }
    return Qt::SolidLine;
}

Qt::BrushStyle QtBrushStyle(TCanvasBrushStyle style) {
    switch (style) {
        case TCanvasBrushStyle::Clear: return Qt::NoBrush;
        case TCanvasBrushStyle::Horizontal: return Qt::HorPattern;
        case TCanvasBrushStyle::Vertical: return Qt::VerPattern;
        case TCanvasBrushStyle::FDiagonal: return Qt::FDiagPattern;
        case TCanvasBrushStyle::BDiagonal: return Qt::BDiagPattern;
        case TCanvasBrushStyle::Cross: return Qt::CrossPattern;
        case TCanvasBrushStyle::DiagCross: return Qt::DiagCrossPattern;
        case TCanvasBrushStyle::Solid: break;
    }
    return Qt::SolidPattern;
}

}  // namespace

// Red is in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128, blue 255.
// Higher bits are ignored.
QColor QtCanvasColor(TCanvasColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                  static_cast<int>(color >> 16 & 0xFF));
}

// The sign of Height is dropped: -13 and 13 both give 13 pixels. Height 0 becomes 11, because Qt
// accepts only sizes above zero.
QFont QtCanvasFont(const TCanvasFont& font) {
    QFont result(QString::fromUtf8(font.Name.data(), static_cast<qsizetype>(font.Name.size())));
    result.setPixelSize(font.Height == 0 ? 11 : (font.Height < 0 ? -font.Height : font.Height));
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    return result;
}

TQtTextMetrics::TQtTextMetrics(const TCanvasFont& font) : metrics_(QtCanvasFont(font)) {}

// The advance width, that is, how far the next text would start, not the bounds of the inked
// pixels.
int TQtTextMetrics::TextWidth(std::string_view text) const { return metrics_.horizontalAdvance(CanvasText(text)); }

// The height of one line of the font, whatever the text, even an empty one.
int TQtTextMetrics::TextHeight(std::string_view) const { return metrics_.height(); }

// The metrics are built from font_, so font_ must stay declared before metrics_ in the class. They
// use the painter's device, so that measured and painted sizes match.
TQtCanvas::TQtCanvas(QPainter& painter) : painter_(painter), metrics_(QtCanvasFont(font_), painter.device()) {
    painter_.setFont(QtCanvasFont(font_));
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

int TQtCanvas::TextWidth(std::string_view text) const { return metrics_.horizontalAdvance(CanvasText(text)); }

int TQtCanvas::TextHeight(std::string_view) const { return metrics_.height(); }

// Only remembered; the next stroke takes it up.
void TQtCanvas::SetPen(const TCanvasPen& pen) { pen_ = pen; }

void TQtCanvas::SetBrush(const TCanvasBrush& brush) { brush_ = brush; }

// Painter font and metrics must change together, since TextOut places its baseline and background
// by the metrics.
void TQtCanvas::SetFont(const TCanvasFont& font) {
    font_ = font;
    const QFont qtFont = QtCanvasFont(font);
    painter_.setFont(qtFont);
    metrics_ = QFontMetrics(qtFont, painter_.device());
}

// The rectangle last set, or the whole device when there is no clip.
TRect TQtCanvas::ClipRect() const {
    if (clip_) return *clip_;
    const QPaintDevice* device = painter_.device();
    return device ? TRect{0, 0, device->width(), device->height()} : TRect{};
}

// Replaces the earlier clip; it does not intersect with it.
void TQtCanvas::SetClipRect(const TRect& rect) {
    clip_ = rect;
    painter_.setClipRect(QtRect(rect));
}

void TQtCanvas::RemoveClip() {
    clip_.reset();
    painter_.setClipping(false);
}

QPen TQtCanvas::OutlinePen() const {
    if (pen_.Style == TCanvasPenStyle::Clear) return QPen(Qt::NoPen);
    QPen pen(QtCanvasColor(pen_.Color));
    // Qt treats width 0 as a cosmetic pen that ignores scaling, so the least width is 1.
    pen.setWidth(pen_.Width < 1 ? 1 : pen_.Width);
    pen.setStyle(QtPenStyle(pen_.Style));
    // Square ends and mitred corners, as a raster pen draws them.
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QBrush TQtCanvas::FillBrush() const {
    if (brush_.Style == TCanvasBrushStyle::Clear) return QBrush(Qt::NoBrush);
    return QBrush(QtCanvasColor(brush_.Color), QtBrushStyle(brush_.Style));
}

// Saves the painter's state, so each call needs exactly one EndStroke; the restore there also
// undoes the composition mode.
void TQtCanvas::BeginStroke() {
    painter_.save();
    painter_.setPen(OutlinePen());
    painter_.setBrush(FillBrush());
    // Inverting needs a raster device; elsewhere the pen paints over.
    if (pen_.Mode == TCanvasPenMode::NotXor &&
        painter_.paintEngine() && painter_.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
        painter_.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
}

void TQtCanvas::EndStroke() { painter_.restore(); }

void TQtCanvas::MoveTo(TPoint point) { position_ = point; }

// The end point becomes the new position, so successive calls draw a connected line.
void TQtCanvas::LineTo(TPoint point) {
    BeginStroke();
    painter_.drawLine(position_.X, position_.Y, point.X, point.Y);
    EndStroke();
    position_ = point;
}

void TQtCanvas::Rectangle(const TRect& rect) {
    // An empty or reversed rectangle draws nothing, not even its outline.
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
    BeginStroke();
    if (pen_.Style == TCanvasPenStyle::Clear) {
        // Without an outline the fill must cover the full size: 10 by 10 here, where the other
        // branch passes 9 by 9 and the pen adds the last pixel.
        painter_.fillRect(QtRect(rect), FillBrush());
    } else {
        // A stroked rectangle covers its size plus the pen: one pixel less
        // keeps the right and bottom edges outside.
        painter_.drawRect(rect.Left, rect.Top, rect.Right - rect.Left - 1, rect.Bottom - rect.Top - 1);
    }
    EndStroke();
}

void TQtCanvas::FillRect(const TRect& rect) {
    if (brush_.Style == TCanvasBrushStyle::Clear) return;
    painter_.fillRect(QtRect(rect), FillBrush());
}

void TQtCanvas::TextOut(TPoint point, std::string_view text) {
    const QString qtText = CanvasText(text);
    if (brush_.Style != TCanvasBrushStyle::Clear)
        painter_.fillRect(QRect(point.X, point.Y, metrics_.horizontalAdvance(qtText), metrics_.height()), FillBrush());
    painter_.save();
    painter_.setPen(QtCanvasColor(font_.Color));
    // The point is the top left corner of the text, while drawText expects the baseline: with y 20
    // and an ascent of 9 it draws at 29.
    painter_.drawText(point.X, point.Y + metrics_.ascent(), qtText);
    painter_.restore();
}

}  // namespace vessaro
