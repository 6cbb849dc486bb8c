// The maker's shield and the shadowed label of the About boxes.

#include "framework/qt/about_box_parts.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vessaro {

QPixmap MakerShieldPicture() {
    QPixmap picture(72, 72);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(8, 6);
    shield.lineTo(64, 6);
    shield.lineTo(64, 36);
    // The two curves mirror each other about x = 36, the middle of the picture, and meet in the
    // tip at (36, 68).
    shield.cubicTo(64, 54, 48, 64, 36, 68);
    shield.cubicTo(24, 64, 8, 54, 8, 36);
    shield.closeSubpath();
    // The gradient spans the whole picture, not the shield, which lies between y 6 and 68 and so
    // starts and ends slightly inside the two colours.
    QLinearGradient fill(0, 0, 0, 72);
    fill.setColorAt(0, QColor(40, 96, 176));
    fill.setColorAt(1, QColor(16, 48, 112));
    p.setBrush(fill);
    p.setPen(QPen(QColor(12, 32, 80), 2));
    p.drawPath(shield);
    return picture;
}

QLabel* ShadowLabel(const QString& text, int pointSize, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    // The label becomes the owner of the effect, so the effect is deleted together with it.
    auto* shadow = new QGraphicsDropShadowEffect(label);
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(3);
    shadow->setColor(QColor(0, 0, 0, 110));
    label->setGraphicsEffect(shadow);
    return label;
}

}  // namespace vessaro
