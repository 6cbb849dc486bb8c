// Painting the yellow-to-red progress bar.

#include "project/qt/gradient_bar.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace vessaro {

namespace {
// Steps of the running block's way there and back.
constexpr int kRunSteps = 40;
}  // namespace

// Paints a progress bar in one of two modes, chosen by whether the maximum is above 0. The setters
// only store values and ask for a repaint; paintEvent draws from them. While busy, a 50 ms timer
// moves step_ through 80 values, so one trip there and back takes about four seconds.
TGradientBar::TGradientBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    runner_.setInterval(50);
    connect(&runner_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % (2 * kRunSteps);
        update();
    });
}

void TGradientBar::SetMaximum(int maximum) {
    maximum_ = maximum;
    // Starts only when the timer is idle, so setting 0 again in mid-run doesn't throw the block
    // back to the left.
    if (Busy() && !runner_.isActive()) {
        step_ = 0;
        runner_.start();
    } else if (!Busy()) {
        runner_.stop();
    }
    update();
}

void TGradientBar::SetPosition(int position) {
    position_ = position;
    update();
}

void TGradientBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRect(frame);
    const QRect inside = frame.adjusted(1, 1, 0, 0);
    if (Busy()) {
        // A quarter of the width, there and back.
        const int block = std::max(8, inside.width() / 4);
        const int way = std::max(0, inside.width() - block);
        // Folds the cycle into a triangle: steps 0 to 40 count up, 41 gives 39 and 79 gives 1.
        const int at = step_ < kRunSteps ? step_ : 2 * kRunSteps - step_;
        const QRect run(inside.left() + way * at / kRunSteps, inside.top(), block, inside.height());
        QLinearGradient gradient(run.topLeft(), run.topRight());
        gradient.setColorAt(0, QColor(255, 230, 0));
        gradient.setColorAt(1, QColor(220, 20, 0));
        p.fillRect(run, gradient);
        return;
    }
    if (position_ <= 0) return;
    // Busy() has returned already, so the maximum is above 0 here; 150 of 100 is capped at a full
    // bar.
    const double share = std::min(1.0, static_cast<double>(position_) / maximum_);
    QLinearGradient gradient(inside.topLeft(), inside.topRight());
    gradient.setColorAt(0, QColor(255, 230, 0));
    gradient.setColorAt(1, QColor(220, 20, 0));
    p.fillRect(QRect(inside.topLeft(), QSize(static_cast<int>(inside.width() * share), inside.height())), gradient);
}

}  // namespace vessaro
