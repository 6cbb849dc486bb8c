// Drawing the build progress window's row pictures.

#include "project/qt/task_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "foundation/qt/small_pictures.h"

namespace vessaro {

namespace {

// Two eyes and a mouth bent up (smile) or down.
void DrawFace(QPainter& p, const QColor& fill, bool smile) {
    // Draws each row picture into a small pixmap with coordinates centred on x = 8. TaskRowImage
    // prepares the pixmap and painter and picks the shape; the two faces share DrawFace and differ
    // in colour and mouth.
    DrawDisc(p, fill);
    const QColor ink = fill.darker(260);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QRectF(5, 5, 2, 2.5));
    p.drawEllipse(QRectF(9, 5, 2, 2.5));
    p.setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath mouth;
    if (smile) {
        mouth.moveTo(4.8, 9.3);
        // y grows downwards, so a control point below the ends makes a smile: the curve's middle
        // lies at (9.3 + 13.2) / 2 = 11.25.
        mouth.quadTo(8, 13.2, 11.2, 9.3);
    } else {
        mouth.moveTo(4.8, 12.2);
        // Here the control point is above the ends, and the middle rises to 10.4.
        mouth.quadTo(8, 8.6, 11.2, 12.2);
    }
    p.drawPath(mouth);
}

}  // namespace

QIcon TaskRowImage(TTaskRowIcon icon) {
    QPixmap pixmap = BlankSmallPicture();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
        case TTaskRowIcon::Pending: {
            // A small diamond.
            QPainterPath marker;
            marker.moveTo(8, 3.5);
            marker.lineTo(12.5, 8);
            marker.lineTo(8, 12.5);
            marker.lineTo(3.5, 8);
            marker.closeSubpath();
            p.setPen(QColor(170, 130, 0));
            p.setBrush(QColor(250, 210, 40));
            p.drawPath(marker);
            break;
        }
        case TTaskRowIcon::Success: DrawFace(p, QColor(70, 185, 70), true); break;
        case TTaskRowIcon::Failure: DrawFace(p, QColor(220, 55, 45), false); break;
    }
    // Painting ends before the icon takes the pixmap.
    p.end();
    return QIcon(pixmap);
}

}  // namespace vessaro
