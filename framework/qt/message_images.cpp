// Drawing the message viewers' small pictures.

#include "framework/qt/message_images.h"

#include <QPainter>
#include <QPixmap>

#include "foundation/qt/small_pictures.h"

namespace vessaro {

// Draws the picture for an index on a blank pixmap and wraps it as an icon. It is drawn afresh on
// each call, so a caller with many rows does better to keep the icon, as the message grid's Redraw
// does. An index without a case gives the blank picture.
QIcon MessageImage(int index) {
    QPixmap pixmap = BlankSmallPicture();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
        case 0:  // hint
            DrawDisc(p, QColor(70, 120, 210));
            DrawLetter(p, QStringLiteral("i"), Qt::white);
            break;
        case 1:  // warning
            DrawWarningTriangle(p);
            break;
        case 2:  // error
        case 3:  // show errors
            DrawDisc(p, QColor(200, 40, 40));
            DrawCross(p, Qt::white, 5, 11);
            break;
        case 5:  // a kind without messages
            p.setPen(QColor(150, 150, 150));
            p.setBrush(QColor(220, 220, 220));
            // This dot and the larger one below share the centre (8, 8): 4.5 plus half of 7, and
            // 3.5 plus half of 9.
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
    // Painting ends before the icon takes the pixmap, so the icon gets the finished drawing.
    p.end();
    return QIcon(pixmap);
}

}  // namespace vessaro
