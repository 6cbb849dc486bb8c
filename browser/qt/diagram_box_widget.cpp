// The diagram box's widget: events in, the picture out.

#include "browser/qt/diagram_box_widget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "foundation/qt/guard.h"
#include "foundation/qt/qt_canvas.h"

namespace vessaro {

namespace {

// Pictures larger than this are cut: a diagram of thousands of classes at
// 400 % would need gigabytes.
constexpr int kLargestBoxSide = 16000;

// Gathers the modifier keys and the held buttons into one set of flags: Shift with the left button
// down gives ssShift | ssLeft. On a release Qt no longer counts the released button among the held
// ones, which is why the handlers pass that button separately.
TDCShiftState ShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TDCShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    if (buttons & Qt::LeftButton) shift |= ssLeft;
    if (buttons & Qt::RightButton) shift |= ssRight;
    if (buttons & Qt::MiddleButton) shift |= ssMiddle;
    return shift;
}

// Buttons other than right and middle, such as the extra side buttons of a mouse, count as the
// left one.
TDCMouseButton ButtonOf(Qt::MouseButton button) {
    if (button == Qt::RightButton) return TDCMouseButton::Right;
    if (button == Qt::MiddleButton) return TDCMouseButton::Middle;
    return TDCMouseButton::Left;
}

// The key numbers the actors know: letters and digits as they are, the
// editing and moving keys as the platform numbers them.
int KeyCode(int key) {
    switch (key) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        // Qt numbers the printable ASCII keys by their characters, letters as capitals, so the A
        // key gives 65 whatever the Shift state. Keys outside 0x20 to 0x7E that have no case above
        // give 0.
        default: return key >= 0x20 && key < 0x7F ? key : 0;
    }
}

}  // namespace

TBrowserDiagramBoxWidget::TBrowserDiagramBoxWidget(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends mouse moves only while a button is held, and the box would hear
    // nothing of a pointer that merely passes over it.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Qt need not erase the background before a paint, since paintEvent copies the picture over
    // the whole exposed rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    box_.ControlCanvas = [this] { return ControlCanvas(); };
    box_.OnInvalidate = [this] {
        dirty_ = true;
        // The size follows at once, so the scroll area knows it before the
        // paint.
        if (box_.AutoSize()) box_.Resize();
        // This only schedules a paint, so several invalidations in a row are drawn once, by
        // RenderIfNeeded.
        update();
    };
    box_.OnResize = [this] {
        // A width of 0 becomes 1 and one of 20000 becomes 16000, so the widget can be smaller than
        // the box. With AutoSize, resizeEvent does not pass the cut size back to the box.
        const QSize wanted(std::clamp(box_.Width(), 1, kLargestBoxSide), std::clamp(box_.Height(), 1, kLargestBoxSide));
        if (size() != wanted) resize(wanted);
    };
    // Starting a timer that already runs begins its count anew, which is the restart the box asks
    // for.
    box_.OnHintTimerRestart = [this](int milliseconds) { hintTimer_.start(milliseconds); };
    connect(&hintTimer_, &QTimer::timeout, this, [this] { Guarded([this] { box_.HintTick(); }); });
    resize(box_.Width(), box_.Height());
}

// box_ is the first member declared and so the last destroyed, after the picture, the canvas and
// the timer. Its callbacks use those, so they are cleared here, before any member goes.
TBrowserDiagramBoxWidget::~TBrowserDiagramBoxWidget() {
    EndControlCanvas();
    box_.ControlCanvas = nullptr;
    box_.OnInvalidate = nullptr;
    box_.OnResize = nullptr;
    box_.OnHintTimerRestart = nullptr;
}

// The scroll area becomes the widget's owner, and with setWidgetResizable off it leaves the size
// to the widget. The event filter reports only later changes of the viewport, so its present size
// is handed to the box at once.
void TBrowserDiagramBoxWidget::PlaceIn(QScrollArea* scrollArea) {
    scrollArea_ = scrollArea;
    scrollArea->setWidgetResizable(false);
    scrollArea->setWidget(this);
    scrollArea->viewport()->installEventFilter(this);
    box_.SetParentSize(scrollArea->viewport()->width(), scrollArea->viewport()->height());
}

void TBrowserDiagramBoxWidget::ScrollTo(const TRect& rect) {
    if (scrollArea_ == nullptr) return;
    // The scroll bars take their range from the widget's size.
    if (box_.AutoSize()) box_.Resize();
    constexpr int kMargin = 20;
    // ensureVisible takes a centre and a margin on each side, so half the rectangle's size goes
    // into the margin. From Left 100 to Right 200 the centre is 150 and the margin 50 + 20 = 70,
    // which brings 80 to 220 into view if it fits.
    scrollArea_->ensureVisible((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2,
                               (rect.Right - rect.Left) / 2 + kMargin, (rect.Bottom - rect.Top) / 2 + kMargin);
}

// Watches the viewport for size changes only and passes the event on, so the viewport still
// handles it itself.
bool TBrowserDiagramBoxWidget::eventFilter(QObject* watched, QEvent* event) {
    if (scrollArea_ != nullptr && watched == scrollArea_->viewport() && event->type() == QEvent::Resize)
        Guarded([this] { box_.SetParentSize(scrollArea_->viewport()->width(), scrollArea_->viewport()->height()); });
    return QWidget::eventFilter(watched, event);
}

// The pending repaint comes first because it may replace picture_ and closes any canvas open on
// it. The canvas made here then stays open over several calls, until a paint, a render or Picture
// ends it, and update() brings what is drawn on it to the screen.
ICanvas* TBrowserDiagramBoxWidget::ControlCanvas() {
    RenderIfNeeded();
    if (!controlCanvas_) {
        controlPainter_ = std::make_unique<QPainter>(&picture_);
        controlCanvas_ = std::make_unique<TQtCanvas>(*controlPainter_);
    }
    update();
    return controlCanvas_.get();
}

// The canvas draws through the painter, so it has to go before the painter does.
void TBrowserDiagramBoxWidget::EndControlCanvas() {
    controlCanvas_.reset();
    controlPainter_.reset();
}

void TBrowserDiagramBoxWidget::RenderIfNeeded() {
    if (!dirty_ && picture_.size() == size()) return;
    // An image takes one painter at a time, and picture_ may be replaced below, so the canvas for
    // drawing at once is closed first.
    EndControlCanvas();
    // The box sizes itself at the start of its paint: the widget takes that
    // size before the picture is made.
    if (box_.AutoSize()) Guarded([this] { box_.Resize(); });
    // Cleared after the box's Resize, because resizing the widget runs resizeEvent, which sets the
    // flag again. It is cleared before the paint, so that an invalidation raised while painting is
    // kept for the next round.
    dirty_ = false;
    if (picture_.size() != size()) picture_ = QImage(size(), QImage::Format_RGB32);
    QPainter painter(&picture_);
    TQtCanvas canvas(painter);
    Guarded([&] { box_.Paint(canvas); });
}

// The open painter is ended before the picture is given out, so the caller sees finished drawing.
// The reference is to the widget's own image, which the next render changes.
const QImage& TBrowserDiagramBoxWidget::Picture() {
    RenderIfNeeded();
    EndControlCanvas();
    return picture_;
}

void TBrowserDiagramBoxWidget::paintEvent(QPaintEvent* event) {
    RenderIfNeeded();
    // What was drawn at once is on the picture already.
    EndControlCanvas();
    QPainter painter(this);
    // The picture and the widget share one coordinate system, so the exposed rectangle serves as
    // both target and source.
    painter.drawImage(event->rect(), picture_, event->rect());
}

// The size travels one way at a time: from box to widget with AutoSize, from widget to box without
// it. The comparison with the box's own size ends the round trip that SetBounds could otherwise
// start through OnResize.
void TBrowserDiagramBoxWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    dirty_ = true;
    // Sized by the box itself with AutoSize; otherwise the box takes the
    // widget's size.
    if (!box_.AutoSize() && (box_.Width() != width() || box_.Height() != height()))
        Guarded([this] { box_.SetBounds(width(), height()); });
}

// Reads both scroll bars before taking the focus and sets them back after it, so that scrolling
// caused by the focus change does not move the diagram under a pointer that has just been pressed.
void TBrowserDiagramBoxWidget::TakeFocusKeepingScroll() {
    const int x = scrollArea_ ? scrollArea_->horizontalScrollBar()->value() : 0;
    const int y = scrollArea_ ? scrollArea_->verticalScrollBar()->value() : 0;
    setFocus(Qt::MouseFocusReason);
    if (scrollArea_) {
        scrollArea_->horizontalScrollBar()->setValue(x);
        scrollArea_->verticalScrollBar()->setValue(y);
    }
}

void TBrowserDiagramBoxWidget::mousePressEvent(QMouseEvent* event) {
    TakeFocusKeepingScroll();
    const QPoint at = event->position().toPoint();
    const TDCShiftState shift = ShiftState(event->modifiers(), event->buttons());
    Guarded([&] { box_.MouseDown(ButtonOf(event->button()), shift, at.x(), at.y()); });
}

void TBrowserDiagramBoxWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const TDCShiftState shift = ShiftState(event->modifiers(), event->buttons());
    Guarded([&] { box_.MouseMove(shift, at.x(), at.y()); });
}

// A press that ends outside the widget is no click, but the box still gets its MouseUp, so a drag
// can end anywhere.
void TBrowserDiagramBoxWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const TDCShiftState shift = ShiftState(event->modifiers(), event->buttons());
    // A left press and release on the box is a click, before the release.
    if (event->button() == Qt::LeftButton && rect().contains(at)) Guarded([this] { box_.Click(); });
    Guarded([&] { box_.MouseUp(ButtonOf(event->button()), shift, at.x(), at.y()); });
}

// Qt sends this event in place of the second press, so the box gets its MouseDown from here,
// marked with ssDouble and after DblClick. Both calls share one guard: if DblClick throws,
// MouseDown is not reached.
void TBrowserDiagramBoxWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const TDCShiftState shift = ShiftState(event->modifiers(), event->buttons()) | ssDouble;
    Guarded([&] {
        box_.DblClick();
        box_.MouseDown(ButtonOf(event->button()), shift, at.x(), at.y());
    });
}

// Key events arrive only while the widget has the focus, which a mouse press gives it. A key event
// carries no mouse buttons, so none are reported.
void TBrowserDiagramBoxWidget::keyReleaseEvent(QKeyEvent* event) {
    const TDCShiftState shift = ShiftState(event->modifiers(), Qt::NoButton);
    Guarded([&] { box_.KeyUp(KeyCode(event->key()), shift); });
}

}  // namespace vessaro
