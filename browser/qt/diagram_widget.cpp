// The painted diagram view on the screen.

#include "browser/qt/diagram_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "browser/painted_view.h"
#include "foundation/qt/guard.h"
#include "foundation/qt/qt_canvas.h"
#include "sourceanalysis/diagram/tree_diagram.h"

namespace vessaro {

namespace {

// The view draws on the picture for as long as the scope runs.
class PictureCanvas {
public:
    // Members are initialised in the order they are declared, so painter_ has to stay above
    // canvas_, which is built on it. The view is attached last, when the canvas is ready.
    PictureCanvas(TqsVisualTreeDiagram& view, QImage& picture)
        : view_(view), painter_(&picture), canvas_(painter_) {
        view_.Attach(&canvas_, picture.width(), picture.height());
    }
    // The view holds a pointer to canvas_, so it is detached before the canvas and the painter are
    // destroyed. As this is a destructor, it happens on an exception too.
    ~PictureCanvas() { view_.Attach(nullptr, 0, 0); }
    PictureCanvas(const PictureCanvas&) = delete;
    PictureCanvas& operator=(const PictureCanvas&) = delete;

private:
    TqsVisualTreeDiagram& view_;
    QPainter painter_;
    TQtCanvas canvas_;
};

// One bit for each key: Shift 1, Alt 2, Ctrl 4, so Ctrl with Shift gives 5.
int ShiftState(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::AltModifier ? 2 : 0) |
           (modifiers & Qt::ControlModifier ? 4 : 0);
}

// Pictures larger than this are cut: a diagram of thousands of classes at
// 400 % would need gigabytes.
constexpr int kLargestSide = 16000;

}  // namespace

TBrowserDiagramWidget::TBrowserDiagramWidget(QWidget* parent)
    : QWidget(parent), view_(std::make_unique<TqsVisualTreeDiagram>()) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The widget scrolls inside its area: its own coordinates need no shift.
    view_->setScrollRanges = [this](int width, int height) {
        // Only the widget's size changes here. The picture follows at the next Repaint, which
        // paintEvent calls itself when the sizes differ.
        resize(std::clamp(width, 1, kLargestSide), std::clamp(height, 1, kLargestSide));
    };
    // The window gets the node's name instead of the node. The middle button is reported like the
    // left one, as false.
    view_->OnNodeClick = [this](TqsTreeDiagramNode& node, TMouseButton button, int, int, int) {
        if (onNodeClick) onNodeClick(node.GetName(), button == TMouseButton::Right);
    };
    resize(1, 1);
}

// Defined here, where TqsVisualTreeDiagram is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TBrowserDiagramWidget::~TBrowserDiagramWidget() = default;

// The order matters. Resize first makes sure there is a picture to paint on, then the view is
// reset with a canvas attached while it still has the old diagram, and only then do the new
// pointers go in. The caller has to keep the diagram alive while it is shown.
void TBrowserDiagramWidget::ShowDiagram(TqsTreeDiagram* diagram, TqsTreeDiagramNode* selected) {
    Resize();
    {
        PictureCanvas canvas(*view_, picture_);
        view_->Reset();
    }
    view_->TreeDiagram = diagram;
    view_->Selected = selected;
    view_->ScrollHome();
    // With no diagram the widget shrinks to a single pixel, so the scroll area has nothing left to
    // scroll.
    if (!diagram) resize(1, 1);
    Repaint();
}

void TBrowserDiagramWidget::SetZoom(int percent) {
    view_->Zoom = percent;
    // Done before Repaint, so that a new size reported through setScrollRanges is in place when
    // the picture is made.
    view_->RecomputeExtent();
    Repaint();
}

int TBrowserDiagramWidget::Zoom() const { return view_->Zoom; }

void TBrowserDiagramWidget::SetHelpDisplayer(TL1HelpDisplayer* help) { view_->HelpDisplayer = help; }

TqsTreeDiagram* TBrowserDiagramWidget::Diagram() const { return view_->TreeDiagram; }

TqsTreeDiagramNode* TBrowserDiagramWidget::Hovered() const { return view_->Hovered(); }

// A change of size discards the old drawing and leaves a white picture, so a paint of the view has
// to follow. At the same size the picture is kept, drawing and all.
void TBrowserDiagramWidget::Resize() {
    if (picture_.size() == size()) return;
    picture_ = QImage(size(), QImage::Format_RGB32);
    picture_.fill(Qt::white);
}

// The inner block closes the painter on picture_ before the widget is asked to show it.
void TBrowserDiagramWidget::Repaint() {
    Resize();
    {
        PictureCanvas canvas(*view_, picture_);
        view_->Paint();
    }
    update();
}

void TBrowserDiagramWidget::paintEvent(QPaintEvent* event) {
    if (picture_.size() != size()) Repaint();
    QPainter painter(this);
    painter.drawImage(event->rect(), picture_, event->rect());
}

void TBrowserDiagramWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const TMouseButton button = event->button() == Qt::RightButton  ? TMouseButton::Right
                                : event->button() == Qt::LeftButton ? TMouseButton::Left
                                                                    : TMouseButton::Middle;
    const int shift = ShiftState(event->modifiers());
    // Unlike a mouse move, a press runs without a canvas attached. The click handler may call
    // ShowDiagram, which opens its own painter on picture_, and an image takes only one at a time.
    Guarded([&] { view_->MouseDown(button, shift, at.x(), at.y()); });
}

void TBrowserDiagramWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int shift = ShiftState(event->modifiers());
    Guarded([&] {
        // Hovering is drawn during the call itself, straight onto the kept picture, so the view
        // needs a canvas here.
        PictureCanvas canvas(*view_, picture_);
        view_->MouseMove(shift, at.x(), at.y());
    });
    update();
}

}  // namespace vessaro
