// Drawing the strokes of the windows' small pictures.

#include "foundation/qt/small_pictures.h"

#include <QPainterPath>

namespace vessaro {

// Paints into a 16 by 16 transparent pixmap through a painter the caller has opened on it. Each
// drawing function sets the pen it needs and leaves the painter's pen, brush or font changed, so a
// caller must set its own again afterwards. Later strokes cover earlier ones.
QPixmap BlankSmallPicture() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void DrawDisc(QPainter& p, const QColor& fill) {
    p.setPen(fill.darker(150));
    p.setBrush(fill);
    // The one-pixel rim is centred on the edge, so it spans 1 to 15 and stays inside the picture.
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

void DrawLetter(QPainter& p, const QString& letter, const QColor& color) {
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRect(0, 1, 16, 15), Qt::AlignCenter, letter);
}

void DrawCross(QPainter& p, const QColor& color, qreal from, qreal to) {
    p.setPen(QPen(color, 2));
    p.drawLine(QPointF(from, from), QPointF(to, to));
    p.drawLine(QPointF(to, from), QPointF(from, to));
}

void DrawWarningTriangle(QPainter& p) {
    QPainterPath triangle;
    triangle.moveTo(8, 1.5);
    triangle.lineTo(15, 14.5);
    triangle.lineTo(1, 14.5);
    triangle.closeSubpath();
    p.setPen(QColor(150, 110, 0));
    p.setBrush(QColor(250, 200, 40));
    p.drawPath(triangle);
    // Drawn last, or the filled triangle would cover it.
    DrawLetter(p, QStringLiteral("!"), Qt::black);
}

void DrawFloppyDisk(QPainter& p) {
    p.setPen(QColor(30, 50, 110));
    p.setBrush(QColor(70, 100, 180));
    p.drawRect(1, 1, 13, 13);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);
    p.setBrush(QColor(190, 190, 200));
    // A pen of one pixel adds one to the size: this ends at row 14, level with the body's lower
    // edge.
    p.drawRect(4, 9, 7, 5);
}

}  // namespace vessaro
