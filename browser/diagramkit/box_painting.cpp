// How the diagram box draws: the background picture, the grid, the printer
// pages, the objects in their order per mode, the hint, and what it draws
// at once on the control's canvas.

#include <algorithm>
#include <climits>
#include <cmath>

#include "browser/diagramkit/diagram_box.h"
#include "browser/diagramkit/styles/style_records.h"
#include "browser/diagramkit/values/scaling.h"

namespace vessaro {

namespace {

// Draws the diagram box in layers from the bottom up: fill colour, background picture, grid,
// printer page lines, objects and, in Paint, the hint. Paint fills the area being repainted,
// PaintPicture the whole width_ by height_ area; they share the background, grid and page methods.
// Diagram lengths become device pixels through scaleFactor_ or the percentage scale_, and Offset
// shifts them for scrolling. RepaintObject and DrawRubberBand bypass the layers and draw straight
// on the control's canvas, if there is one. kDefaultPrinter supplies the page and resolution while
// the box has no Printer.
const TDCDefaultPrinter kDefaultPrinter;

// The platform's tooltip colour.
constexpr TCanvasColor kInfoBackground = CanvasRgb(255, 255, 225);

// The first of the lines every `step` pixels (the first at one step) that
// may lie at or after `position`: a line or two early, never late.
int LinesBefore(int position, double step) {
    // Keeps a zero step out of the division below.
    if (step <= 0.0) return 1;
    // At position 95 with step 10 this is 9 - 1 = 8, the line at 80, so rounding in the caller
    // cannot skip the first visible line at 100.
    const double first = std::floor(position / step) - 1;
    // The upper bound keeps the conversion to int in range and leaves the caller's ++i room before
    // overflow.
    return first < 1 ? 1 : first > INT_MAX - 2 ? INT_MAX - 2 : static_cast<int>(first);
}

}  // namespace

void TDCDiagramBox::Repaint() {
    if (OnInvalidate) OnInvalidate();
}

// Draws over what the control already shows, without clearing the object's former place first.
void TDCDiagramBox::RepaintObject(TDCObject* object) {
    ICanvas* canvas = ControlCanvas ? ControlCanvas() : nullptr;
    if (canvas == nullptr || object == nullptr) return;
    object->Paint({*canvas, pmScreen, scaleFactor_, DataUpdate, Offset, SelectionColor});
}

// The NotXor pen inverts what lies beneath, so a second call with the same rectangle and colour
// takes the band away again. The clear brush leaves the inside untouched.
void TDCDiagramBox::DrawRubberBand(const TRect& rect, TCanvasColor color) {
    ICanvas* canvas = ControlCanvas ? ControlCanvas() : nullptr;
    if (canvas == nullptr) return;
    const TCanvasPen pen = canvas->Pen();
    const TCanvasBrush brush = canvas->Brush();
    canvas->SetPen({color, 1, TCanvasPenStyle::Solid, TCanvasPenMode::NotXor});
    canvas->SetBrush({color, TCanvasBrushStyle::Clear});
    // A drag may run up or to the left, so the corners are put in order first.
    canvas->Rectangle({std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom),
                       std::max(rect.Left, rect.Right), std::max(rect.Top, rect.Bottom)});
    // The canvas is the control's own, so its former pen and brush go back for whoever draws next.
    canvas->SetPen(pen);
    canvas->SetBrush(brush);
}

// Printer pixels per screen pixel, times PrintScaleMod. A printer that reports a screen resolution
// of 0 counts as ratio 1, which avoids a division by zero.
double TDCDiagramBox::PrinterScale() const {
    const IDCPrinterInfo& printer = Printer != nullptr ? *Printer : kDefaultPrinter;
    const int screen = printer.ScreenPixelsPerInch();
    return (screen == 0 ? 1.0 : static_cast<double>(printer.PixelsPerInchY()) / screen) * PrintScaleMod;
}

// A whole number, unlike the screen's factor: 300 over 96 pixels an inch at a printScale_ of 100
// and a PrintScaleMod of 1 gives 3.125, hence 3.
int TDCDiagramBox::PrintFactor() const { return DCRound(PrinterScale() * printScale_ * 0.01); }

void TDCDiagramBox::PaintObjects(ICanvas& canvas, TDCPaintMode mode, TPoint offset) {
    const double factor = mode == pmPrint ? PrintFactor() : scaleFactor_;
    const TDCPaintContext context{canvas, mode, factor, DataUpdate, offset, SelectionColor};
    if (mode == pmScreen) {
        // A selected edge lies above the vertices.
        for (TDCObject* edge : edges_)
            if (!edge->Selected) edge->Paint(context);
        for (TDCObject* vertex : vertices_) vertex->Paint(context);
        for (TDCObject* edge : edges_)
            if (edge->Selected) edge->Paint(context);
    } else {
        // Outside the screen mode the selection does not change the order: vertices cover every
        // edge.
        for (TDCObject* edge : edges_) edge->Paint(context);
        for (TDCObject* vertex : vertices_) vertex->Paint(context);
    }
}

void TDCDiagramBox::PaintBackground(ICanvas& canvas) {
    if (bitmap_.Width <= 0 || bitmap_.Height <= 0) return;
    const int width = scaleBitmap_ ? DCRound(bitmap_.Width * scaleFactor_) : bitmap_.Width;
    const int height = scaleBitmap_ ? DCRound(bitmap_.Height * scaleFactor_) : bitmap_.Height;
    TPoint corner;
    if (centerBitmap_)
        corner = {DCRound(width_ * 0.5 - bitmap_.Width * 0.5), DCRound(height_ * 0.5 - bitmap_.Height * 0.5)};
    canvas.StretchDraw({corner.X, corner.Y, corner.X + width, corner.Y + height}, DrawableBitmap(bitmap_));
}

void TDCDiagramBox::PaintGrid(ICanvas& canvas) {
    // The grid step in device pixels: 10 units at scale_ 50 are 5 pixels. Below one pixel the
    // lines would merge into a solid area, so none are drawn.
    const double step = gridStep_ * scale_ * 0.01;
    if (step < 1.0) return;
    canvas.SetPen({gridColor_, 1, gridStyle_, TCanvasPenMode::Copy});
    const int offsetX = ScaleByFactor(Offset.X, scaleFactor_);
    const int offsetY = ScaleByFactor(Offset.Y, scaleFactor_);
    // Only the lines inside the area being painted.
    const TRect clip = canvas.ClipRect();
    const int rows = DCRound(height_ / step);
    for (int i = LinesBefore(clip.Top + offsetY, step); i <= rows; ++i) {
        // Each line is worked out from its number rather than from the line before, so rounding
        // errors do not add up.
        const int y = DCRound(i * step) - offsetY;
        if (y > clip.Bottom) break;
        canvas.MoveTo({0, y});
        canvas.LineTo({width_, y});
    }
    const int columns = DCRound(width_ / step);
    for (int i = LinesBefore(clip.Left + offsetX, step); i <= columns; ++i) {
        const int x = DCRound(i * step) - offsetX;
        if (x > clip.Right) break;
        canvas.MoveTo({x, 0});
        canvas.LineTo({x, height_});
    }
}

void TDCDiagramBox::PaintPrinterPages(ICanvas& canvas) {
    const IDCPrinterInfo& printer = Printer != nullptr ? *Printer : kDefaultPrinter;
    // Printer pixels per diagram unit, in percent. A page of 794 pixels spans 794 units at 100 and
    // 1588 at 50.
    const int s = DCRound(PrinterScale() * printScale_);
    if (s <= 0) return;
    const int pageWidth = DCRound(printer.PageWidth() * 100.0 / s);
    const int pageHeight = DCRound(printer.PageHeight() * 100.0 / s);
    // Both sizes are divisors below, so a page rounded down to nothing ends the drawing here.
    if (pageWidth <= 0 || pageHeight <= 0) return;
    canvas.SetPen({kCanvasBlack, 1, TCanvasPenStyle::Solid, TCanvasPenMode::Copy});
    const int top = ScaleValue(-Offset.Y, scale_);
    const int left = ScaleValue(-Offset.X, scale_);
    const TRect clip = canvas.ClipRect();
    const double pageStepX = pageWidth * scale_ * 0.01;
    const double pageStepY = pageHeight * scale_ * 0.01;
    const int columns = UnscaleValue(DCRound(static_cast<double>(width_) / pageWidth + 0.5), scale_);
    for (int i = LinesBefore(clip.Left - left, pageStepX); i <= columns; ++i) {
        // Multiplied as doubles, since a line number times the page width could overflow an int.
        const int x = DCRound((static_cast<double>(i) * pageWidth - Offset.X) * (scale_ * 0.01));
        if (x > clip.Right) break;
        canvas.MoveTo({x, top});
        canvas.LineTo({x, height_ + top});
    }
    const int rows = UnscaleValue(DCRound(static_cast<double>(height_) / pageHeight + 0.5), scale_);
    for (int i = LinesBefore(clip.Top - top, pageStepY); i <= rows; ++i) {
        const int y = DCRound((static_cast<double>(i) * pageHeight - Offset.Y) * (scale_ * 0.01));
        if (y > clip.Bottom) break;
        canvas.MoveTo({left, y});
        canvas.LineTo({width_ + left, y});
    }
}

void TDCDiagramBox::PaintHint(ICanvas& canvas) {
    // At the mouse's place on the control (device units).
    const TPoint mouse = ScalePoint(mousePos_, scale_);
    const int height = canvas.TextHeight(hintText_);
    TCanvasFont font;
    font.Name = "Arial";
    font.Height = FontHeightForPoints(8);
    font.Color = kCanvasBlack;
    canvas.SetFont(font);
    const int width = canvas.TextWidth(hintText_);
    const int x = mouse.X;
    // Places the text above the mouse: with the mouse at y 100 and a height of 12 the text starts
    // at 85, and the box runs from 84 to 98.
    const int y = mouse.Y - height - 3;
    canvas.SetPen({kCanvasBlack, 1, TCanvasPenStyle::Solid, TCanvasPenMode::Copy});
    canvas.SetBrush({kInfoBackground, TCanvasBrushStyle::Solid});
    canvas.Rectangle({x - 4, y - 1, x + width + 2, y + height + 1});
    canvas.TextOut({x, y}, hintText_);
}

void TDCDiagramBox::Paint(ICanvas& canvas) {
    // Comes first because the layers below draw by width_ and height_.
    if (autoSize_) Resize();
    canvas.SetPen({Color, 1, TCanvasPenStyle::Solid, TCanvasPenMode::Copy});
    canvas.SetBrush({Color, TCanvasBrushStyle::Solid});
    canvas.FillRect(canvas.ClipRect());
    PaintBackground(canvas);
    if (showGrid_) PaintGrid(canvas);
    if (showPrinterPage_) PaintPrinterPages(canvas);
    PaintObjects(canvas, pmScreen, Offset);
    if (hintShown_) PaintHint(canvas);
}

void TDCDiagramBox::PaintPicture(ICanvas& canvas) {
    canvas.SetPen({Color, 1, TCanvasPenStyle::Solid, TCanvasPenMode::Copy});
    canvas.SetBrush({Color, TCanvasBrushStyle::Solid});
    // Uses the current size; unlike Paint, no Resize comes before it.
    canvas.FillRect({0, 0, width_, height_});
    PaintBackground(canvas);
    if (showGrid_) PaintGrid(canvas);
    if (showPrinterPage_) PaintPrinterPages(canvas);
    // In the screen's order, without the handles of a selection.
    const TDCPaintContext context{canvas, pmBitmap, scaleFactor_, DataUpdate, {0, 0}, SelectionColor};
    for (TDCObject* edge : edges_)
        if (!edge->Selected) edge->Paint(context);
    for (TDCObject* vertex : vertices_) vertex->Paint(context);
    for (TDCObject* edge : edges_)
        if (edge->Selected) edge->Paint(context);
}

}  // namespace vessaro
