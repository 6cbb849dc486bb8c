// Drawing the message viewers' small pictures.

#include "framework/qt/message_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vessaro {

namespace {

QPixmap Canvas() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void Letter(QPainter& p, const QString& letter, const QColor& color) {
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRect(0, 1, 16, 15), Qt::AlignCenter, letter);
}

void Disc(QPainter& p, const QColor& fill) {
    p.setPen(fill.darker(150));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

}  // namespace

QIcon MessageImage(int index) {
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
        case 0:  // hint
            Disc(p, QColor(70, 120, 210));
            Letter(p, QStringLiteral("i"), Qt::white);
            break;
        case 1: {  // warning
            QPainterPath triangle;
            triangle.moveTo(8, 1.5);
            triangle.lineTo(15, 14.5);
            triangle.lineTo(1, 14.5);
            triangle.closeSubpath();
            p.setPen(QColor(150, 110, 0));
            p.setBrush(QColor(250, 200, 40));
            p.drawPath(triangle);
            Letter(p, QStringLiteral("!"), Qt::black);
            break;
        }
        case 2:  // error
        case 3:  // show errors
            Disc(p, QColor(200, 40, 40));
            p.setPen(QPen(Qt::white, 2));
            p.drawLine(QPointF(5, 5), QPointF(11, 11));
            p.drawLine(QPointF(11, 5), QPointF(5, 11));
            break;
        case 5:  // a kind without messages
            p.setPen(QColor(150, 150, 150));
            p.setBrush(QColor(220, 220, 220));
            p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
            break;
        case 6:  // a kind with messages
            p.setPen(QColor(30, 110, 30));
            p.setBrush(QColor(60, 180, 60));
            p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
            break;
        case 7:  // clear messages
            p.setPen(QPen(QColor(90, 90, 90), 1.5));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3.5, 2.5, 9, 11));
            p.drawLine(QPointF(2, 14), QPointF(14, 2));
            break;
        default: break;
    }
    p.end();
    return QIcon(pixmap);
}

}  // namespace vessaro
