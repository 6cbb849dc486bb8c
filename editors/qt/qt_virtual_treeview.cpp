// The virtual tree view's Qt control.

#include "editors/qt/qt_virtual_treeview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "foundation/qt/qt_canvas.h"

namespace vessaro {

namespace {

// Rows a wheel notch (120 units) scrolls.
constexpr int kWheelLines = 3;
// 120 / 3 gives 40 units for a row.
constexpr int kWheelUnitsPerLine = 120 / kWheelLines;

// The rows one axis of a wheel step scrolls (up or left positive). What is
// short of a row waits in the remainder for the next step, so that
// touchpads and fine wheels, which send parts of a notch, scroll as far as
// whole notches; a turn the other way drops it.
int WheelLines(int delta, int& remainder) {
    if ((delta > 0 && remainder < 0) || (delta < 0 && remainder > 0)) remainder = 0;
    remainder += delta;
    // Two steps of 30 give no row and then one: 30 / 40 is 0, and 60 / 40 is 1 with 20 left over.
    // Division truncates towards zero, so -50 gives -1 and leaves -10, keeping the sign the test
    // above compares.
    const int lines = remainder / kWheelUnitsPerLine;
    remainder -= lines * kWheelUnitsPerLine;
    return lines;
}

// Serves both bars: on the horizontal one the line and page codes for up mean left, and those for
// down mean right.
int ScrollCode(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: return kScrollLineUp;
        case QAbstractSlider::SliderSingleStepAdd: return kScrollLineDown;
        case QAbstractSlider::SliderPageStepSub: return kScrollPageUp;
        case QAbstractSlider::SliderPageStepAdd: return kScrollPageDown;
        case QAbstractSlider::SliderMove: return kScrollThumbTrack;
        case QAbstractSlider::SliderToMinimum: return kScrollTop;
        case QAbstractSlider::SliderToMaximum: return kScrollBottom;
        default: return kScrollEndScroll;
    }
}

}  // namespace

TQtVirtualTreeview::TQtVirtualTreeview(QWidget* parent) : QAbstractScrollArea(parent), tree_(this) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    // Qt does not erase the viewport before a paint event, which leaves the background to the
    // tree's Paint.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setBackgroundRole(QPalette::Base);
    TakePaletteColours();
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { BarAction(kBarHorizontal, action); });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { BarAction(kBarVertical, action); });
    tree_.UpdateScrollbars(true, true);
}

// tree_ is destroyed after this body, so it is first cut off from the control it calls back into.
TQtVirtualTreeview::~TQtVirtualTreeview() { tree_.SetWindow(nullptr); }

void TQtVirtualTreeview::TakePaletteColours() {
    const QPalette& colours = palette();
    auto canvasColour = [&](QPalette::ColorRole role) {
        // Read from the active group, so the colours stay the same when the window loses the
        // focus.
        const QColor colour = colours.color(QPalette::Active, role);
        return CanvasRgb(colour.red(), colour.green(), colour.blue());
    };
    tree_.Colors = {canvasColour(QPalette::Base),      canvasColour(QPalette::Text),
                    canvasColour(QPalette::Highlight), canvasColour(QPalette::HighlightedText),
                    canvasColour(QPalette::Text),      canvasColour(QPalette::Mid)};
}

void TQtVirtualTreeview::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() != QEvent::PaletteChange) return;
    TakePaletteColours();
    viewport()->update();
}

int TQtVirtualTreeview::ClientWidth() { return viewport()->width(); }

int TQtVirtualTreeview::ClientHeight() { return viewport()->height(); }

void TQtVirtualTreeview::InvalidateWindow() { viewport()->update(); }

QScrollBar* TQtVirtualTreeview::Bar(int bar) const {
    return bar == kBarHorizontal ? horizontalScrollBar() : verticalScrollBar();
}

void TQtVirtualTreeview::ApplyScrollbar(int bar, int min, int max, int page, int pos) {
    // The core's range runs to the tree's size; Qt's to the last position
    // a page can start at, or to the position when a whole row at the top
    // put it further.
    QScrollBar* scrollBar = Bar(bar);
    // setSliderPosition can raise actionTriggered; the flag makes BarAction ignore it, so that the
    // core's own update does not come back as a scroll.
    applying_ = true;
    // With min 0, max 1000 and page 300 the range ends at 700, or at 710 when pos is 710. A tree
    // of 200 on that page gives -100, so min wins and the range is empty.
    scrollBar->setRange(min, std::max({min, max - page, pos}));
    scrollBar->setPageStep(std::max(1, page));
    scrollBar->setSingleStep(bar == kBarHorizontal ? 5 : 16);
    scrollBar->setValue(pos);
    scrollBar->setSliderPosition(pos);
    applying_ = false;
}

// While actionTriggered runs, the bar's value still holds the old position; the slider position
// already has the new one.
int TQtVirtualTreeview::ScrollbarTrackPos(int bar) { return Bar(bar)->sliderPosition(); }

void TQtVirtualTreeview::FocusWindow() { setFocus(Qt::MouseFocusReason); }

void TQtVirtualTreeview::BarAction(int bar, int action) {
    if (applying_) return;
    const int code = ScrollCode(action);
    if (bar == kBarHorizontal)
        tree_.ScrollHorizontally(code);
    else
        tree_.ScrollVertically(code);
    // The slider ends where the core scrolled to, not where Qt's step put it.
    const int pos = bar == kBarHorizontal ? tree_.GetHorizontalOffset() : tree_.GetScrollTop();
    applying_ = true;
    // Qt takes the slider position as the bar's value once the signal returns, so setting it here
    // replaces Qt's own step.
    Bar(bar)->setSliderPosition(pos);
    applying_ = false;
}

// The tree paints from its own offsets and has no child widgets to move, so a full repaint is
// enough.
void TQtVirtualTreeview::scrollContentsBy(int, int) { viewport()->update(); }

void TQtVirtualTreeview::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    TQtCanvas canvas(painter);
    tree_.Paint(canvas);
}

void TQtVirtualTreeview::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    tree_.UpdateScrollbars(true, true);
}

void TQtVirtualTreeview::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    tree_.MouseDown(point.x(), point.y(), false);
    event->accept();
}

// Qt sends a plain press for the first click and this event in place of the second press, so the
// tree sees false, then true.
void TQtVirtualTreeview::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    tree_.MouseDown(point.x(), point.y(), true);
    event->accept();
}

void TQtVirtualTreeview::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // Each axis keeps its own remainder, passed by reference so that it lasts between events. A
    // whole notch up, 120, makes three line steps.
    const int up = WheelLines(delta.y(), wheelRemainder_.ry());
    const int left = WheelLines(delta.x(), wheelRemainder_.rx());
    for (int i = 0; i < std::abs(up); ++i) tree_.ScrollVertically(up > 0 ? kScrollLineUp : kScrollLineDown);
    for (int i = 0; i < std::abs(left); ++i) tree_.ScrollHorizontally(left > 0 ? kScrollLineUp : kScrollLineDown);
    event->accept();
}

void TQtVirtualTreeview::keyPressEvent(QKeyEvent* event) {
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    TqsTreeKey key;
    switch (event->key()) {
        case Qt::Key_Up: key = TqsTreeKey::Up; break;
        case Qt::Key_Down: key = TqsTreeKey::Down; break;
        case Qt::Key_Left: key = TqsTreeKey::Left; break;
        case Qt::Key_Right: key = TqsTreeKey::Right; break;
        case Qt::Key_PageUp: key = TqsTreeKey::PageUp; break;
        case Qt::Key_PageDown: key = TqsTreeKey::PageDown; break;
        case Qt::Key_Home: key = TqsTreeKey::Home; break;
        case Qt::Key_End: key = TqsTreeKey::End; break;
        case Qt::Key_Asterisk:
            // Only the keypad's asterisk is a tree command; the one on the main keys goes to the
            // base class.
            if ((event->modifiers() & Qt::KeypadModifier) == 0) {
                QAbstractScrollArea::keyPressEvent(event);
                return;
            }
            key = TqsTreeKey::Multiply;
            break;
        default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    // A key the tree does not use is passed on to the base class.
    if (tree_.KeyDown(key, control))
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

}  // namespace vessaro
