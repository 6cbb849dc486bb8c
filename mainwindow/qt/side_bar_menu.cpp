// The File menu's side bar.

#include "mainwindow/qt/side_bar_menu.h"

#include <QPainter>

namespace vessaro {

// Reserves a strip at the left of a menu through its contents margin and paints the gradient and
// the name there, after QMenu has drawn its items.
TSideBarMenu::TSideBarMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {
    setContentsMargins(kSideBarWidth, 0, 0, 0);
}

QColor TSideBarMenu::BandColour(int band) { return QColor(band, 0, 0); }

void TSideBarMenu::paintEvent(QPaintEvent* event) {
    QMenu::paintEvent(event);
    QPainter p(this);
    const int h = height();
    for (int band = 0; band < 256; ++band) {
        // Each band ends where the next begins, so no gap appears. At a height of 100, band 0 runs
        // from 0 to 0 and is skipped, while band 2 runs from 0 to 1 and fills the first pixel row.
        const int top = band * h / 256;
        const int bottom = (band + 1) * h / 256;
        if (bottom > top) p.fillRect(0, top, kSideBarWidth, bottom - top, BandColour(band));
    }
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(14);
    p.setFont(font);
    const QString name = QStringLiteral("Vessaro");
    const int length = QFontMetrics(font).horizontalAdvance(name) + 8;
    if (h <= length) return;
    p.save();
    // With the origin at the bottom left and a quarter turn back, x runs up the bar and y across
    // it.
    p.translate(0, h);
    p.rotate(-90);
    p.setPen(Qt::white);
    p.drawText(QRect(4, 0, length, kSideBarWidth), Qt::AlignVCenter | Qt::AlignLeft, name);
    p.restore();
}

}  // namespace vessaro
