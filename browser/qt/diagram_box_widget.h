#pragma once
// The diagram box on the screen: a widget that hosts the headless box
// (browser/diagramkit/diagram_box.h), hands it the mouse and key events,
// paints it into an off-screen picture through the QPainter canvas and
// shows that picture. What the box draws at once (an added object, a
// repainted vertex, drag outlines, the rubber band) goes onto the same
// picture, inverting with Qt's raster operations where the pen asks for
// it, so drawing twice erases. The widget takes the box's size (with
// AutoSize the scaled extent, at least the scroll area's viewport) and runs
// the box's hint timer.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "browser/diagramkit/diagram_box.h"

class QPainter;
class QScrollArea;

namespace vessaro {

class TQtCanvas;

class TBrowserDiagramBoxWidget final : public QWidget {
public:
    explicit TBrowserDiagramBoxWidget(QWidget* parent = nullptr);
    ~TBrowserDiagramBoxWidget() override;

    TDCDiagramBox& Box() { return box_; }
    // The scroll area whose viewport gives the box its smallest size.
    void PlaceIn(QScrollArea* scrollArea);
    // The picture as the box last painted it, with what it drew at once.
    const QImage& Picture();
    QTimer& HintTimer() { return hintTimer_; }
    // Scrolls the rectangle (device units) into the scroll area's view,
    // with a margin; the widget takes the box's size first.
    void ScrollTo(const TRect& rect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // The canvas over the picture for drawing at once; a pending repaint
    // is done first.
    ICanvas* ControlCanvas();
    void EndControlCanvas();
    // Paints the whole box onto the picture when asked to or resized.
    void RenderIfNeeded();
    void TakeFocusKeepingScroll();

    TDCDiagramBox box_;
    QImage picture_;
    std::unique_ptr<QPainter> controlPainter_;
    std::unique_ptr<TQtCanvas> controlCanvas_;
    bool dirty_ = true;
    QTimer hintTimer_;
    QScrollArea* scrollArea_ = nullptr;
};

}  // namespace vessaro
