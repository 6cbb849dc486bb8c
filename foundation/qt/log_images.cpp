// Drawing the log viewer's small pictures.

#include "foundation/qt/log_images.h"

#include <QPainter>
#include <QPixmap>

#include "foundation/logview/log_viewer.h"
#include "foundation/qt/small_pictures.h"

namespace vessaro {

namespace {

// A beetle: body, head and three legs a side.
void Bug(QPainter& p) {
    const QColor dark(110, 20, 20);
    p.setPen(QPen(dark, 1.2));
    // Each pass draws one pair of mirrored legs, with the outer ends one unit higher than the
    // inner: for y = 6 they run from (2, 5) to (5, 6) and from (14, 5) to (11, 6).
    for (qreal y : {6.0, 9.0, 12.0}) {
        p.drawLine(QPointF(2, y - 1), QPointF(5, y));
        p.drawLine(QPointF(14, y - 1), QPointF(11, y));
    }
    // Painted after the legs so that the body lies over them where they meet.
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QRectF(4.5, 5, 7, 9.5));
    p.setBrush(dark);
    p.drawEllipse(QRectF(6, 1.5, 4, 4));
    p.drawLine(QPointF(8, 5.5), QPointF(8, 14));
}

}  // namespace

// Paints the picture anew at each call; nothing is cached. An index without a case gives a null
// icon, so callers may pass any number.
QIcon LogImage(int index) {
    QPixmap pixmap = BlankSmallPicture();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
        case kLogImageFailedTask:
            DrawDisc(p, QColor(200, 40, 40));
            DrawCross(p, Qt::white, 5, 11);
            break;
        // A pale ring with a red cross, the reverse of the failed task's colours, so that the two
        // can be told apart.
        case kLogImageSubFailedTask:
            p.setPen(QPen(QColor(200, 40, 40), 2));
            p.setBrush(QColor(255, 235, 235));
            p.drawEllipse(QRectF(2, 2, 12, 12));
            DrawCross(p, QColor(200, 40, 40), 6, 10);
            break;
        case kLogImageWarning: DrawWarningTriangle(p); break;
        case kLogImageHint:
            DrawDisc(p, QColor(70, 120, 210));
            DrawLetter(p, QStringLiteral("i"), Qt::white);
            break;
        case kLogImageOkTask:
            DrawDisc(p, QColor(60, 170, 60));
            p.setPen(QPen(Qt::white, 2));
            p.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
            break;
        case kLogImageOpenTask:
            p.setPen(QPen(QColor(120, 120, 120), 1.5));
            p.setBrush(QColor(235, 235, 235));
            p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
            // Two clock hands from the centre (8, 8).
            p.drawLine(QPointF(8, 8), QPointF(8, 4.5));
            p.drawLine(QPointF(8, 8), QPointF(10.5, 9.5));
            break;
        case kLogImageBug: Bug(p); break;
        default: p.end(); return QIcon();
    }
    // The painter must let go of the pixmap before the icon copies it.
    p.end();
    return QIcon(pixmap);
}

}  // namespace vessaro
