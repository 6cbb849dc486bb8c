// Painting the yellow-to-red progress bar.

#include "project/qt/gradient_bar.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace vessaro {

TGradientBar::TGradientBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TGradientBar::SetMaximum(int maximum) {
    maximum_ = maximum;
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
    if (maximum_ <= 0 || position_ <= 0) return;
    const QRect inside = frame.adjusted(1, 1, 0, 0);
    const double share = std::min(1.0, static_cast<double>(position_) / maximum_);
    QLinearGradient gradient(inside.topLeft(), inside.topRight());
    gradient.setColorAt(0, QColor(255, 230, 0));
    gradient.setColorAt(1, QColor(220, 20, 0));
    p.fillRect(QRect(inside.topLeft(), QSize(static_cast<int>(inside.width() * share), inside.height())), gradient);
}

}  // namespace vessaro
