// Drawing the main window's command pictures.

#include "mainwindow/qt/command_images.h"

#include <QPainter>
#include <QPainterPath>

#include "foundation/qt/small_pictures.h"

namespace vessaro {

namespace {

// Draws the small pictures of the commands with QPainter, so no image files are needed.
// CommandPicture starts from a blank picture, turns on antialiasing and picks a drawing by index;
// the Draw helpers paint onto the painter they are given and set their own pens and brushes,
// leaving them changed. Later strokes cover earlier ones, so the order of calls within a picture
// matters. CommandIcon wraps the result as an icon, and NewPagePicture adds a plus sign to the
// same page.
void DrawPage(QPainter& p, qreal x = 3, qreal y = 1) {
    QPainterPath page;
    page.moveTo(x, y);
    page.lineTo(x + 7, y);
    page.lineTo(x + 10, y + 3);
    page.lineTo(x + 10, y + 13);
    page.lineTo(x, y + 13);
    page.closeSubpath();
    p.setPen(QColor(90, 90, 100));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setPen(QColor(160, 170, 190));
    for (qreal line = y + 5; line < y + 12; line += 2) p.drawLine(QPointF(x + 2, line), QPointF(x + 8, line));
}

void DrawFolder(QPainter& p) {
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(240, 200, 80));
    // The half coordinates put the one-pixel outline on pixel centres, which keeps it sharp under
    // antialiasing.
    p.drawRect(QRectF(1.5, 4.5, 13, 9));
    p.drawRect(QRectF(1.5, 2.5, 5, 2));
    p.setBrush(QColor(250, 220, 120));
    QPainterPath flap;
    flap.moveTo(3.5, 7.5);
    flap.lineTo(15, 7.5);
    flap.lineTo(13.5, 13.5);
    flap.lineTo(1.5, 13.5);
    flap.closeSubpath();
    // Drawn last, so that the lighter flap covers the lower part of the folder's back.
    p.drawPath(flap);
}

void DrawBuild(QPainter& p, const QColor& color) {
    QPainterPath arrow;
    arrow.moveTo(4, 2);
    arrow.lineTo(14, 8);
    arrow.lineTo(4, 14);
    arrow.closeSubpath();
    // The outline is derived from the fill, so one function serves both build commands in their
    // two greens.
    p.setPen(color.darker(160));
    p.setBrush(color);
    p.drawPath(arrow);
}

void DrawGlobe(QPainter& p) {
    DrawDisc(p, QColor(70, 140, 220));
    p.setPen(QColor(200, 230, 255));
    // Without this the ellipse would be filled and could cover the disc beneath it.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5.5, 1.5, 5, 13));
    p.drawLine(QPointF(2, 8), QPointF(14, 8));
}

void DrawBook(QPainter& p) {
    p.setPen(QColor(40, 90, 40));
    p.setBrush(QColor(90, 170, 90));
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 3.5, 7, 4));
    DrawLetter(p, QStringLiteral("?"), QColor(40, 90, 40));
}

void DrawMagnifier(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 70), 2));
    p.setBrush(QColor(200, 225, 250));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    // The handle starts at the outer edge of the lens's rim: centre (6, 6), radius 4 plus half the
    // pen's width gives about 9.5 on the diagonal.
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
}

void DrawProperties(QPainter& p) {
    p.setPen(QColor(90, 90, 100));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    for (int row = 0; row < 4; ++row) {
        // The rows fall at y 4, 7, 10 and 13, inside the frame that ends at 14.5.
        const qreal y = 4 + row * 3;
        p.setPen(QColor(60, 100, 170));
        p.drawLine(QPointF(3, y), QPointF(6, y));
        p.setPen(QColor(150, 150, 160));
        p.drawLine(QPointF(8, y), QPointF(13, y));
    }
}

}  // namespace

QPixmap CommandPicture(int index) {
    QPixmap pixmap = BlankSmallPicture();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
        case 0: DrawCross(p, QColor(200, 30, 30), 3, 13); break;  // Exit
        case 2: DrawGlobe(p); break;                               // HTML
        case 3:                                                    // context help
            DrawDisc(p, QColor(60, 110, 200));
            DrawLetter(p, QStringLiteral("?"), Qt::white);
            break;
        case 4: DrawBuild(p, QColor(40, 170, 60)); break;    // deep build
        case 5: DrawBuild(p, QColor(150, 210, 150)); break;  // normal and shallow build
        case 6: DrawFolder(p); break;                        // open
        case 7: DrawFloppyDisk(p); break;                    // save
        case 8: DrawBook(p); break;                          // WinHelp
        case 9: DrawMagnifier(p); break;                     // browser
        case 11: DrawProperties(p); break;                   // properties
        case 13:                                             // categories document
            DrawPage(p);
            DrawLetter(p, QStringLiteral("C"), QColor(170, 60, 20));
            break;
        case 14:  // save all
            // The back disk is drawn at 0.8 size with its origin at (2, 2). The second translate
            // counts in scaled units, so -3 moves it by 2.4 pixels and the front disk starts at
            // (-0.4, -0.4), above and to the left.
            p.translate(2, 2);
            p.scale(0.8, 0.8);
            DrawFloppyDisk(p);
            p.translate(-3, -3);
            DrawFloppyDisk(p);
            break;
        case 15:  // info
            DrawDisc(p, QColor(60, 110, 200));
            DrawLetter(p, QStringLiteral("i"), Qt::white);
            break;
        case 16:  // open documents
            // The right-hand page goes first; the white fill of the second then hides the overlap,
            // so it looks like the page in front.
            DrawPage(p, 5, 1);
            DrawPage(p, 1, 2);
            break;
        // Indexes 1, 10 and 12, negative ones and those above 16 end here.
        default: DrawPage(p); break;
    }
    return pixmap;
}

// A negative index means no icon here, whereas CommandPicture would draw the plain page for it.
QIcon CommandIcon(int index) { return index < 0 ? QIcon() : QIcon(CommandPicture(index)); }

QPixmap NewPagePicture() {
    QPixmap pixmap = BlankSmallPicture();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawPage(p);
    p.setPen(QPen(QColor(230, 170, 0), 2));
    // The two strokes cross at (12, 4) and form the plus over the page's cut corner.
    p.drawLine(QPointF(12, 1), QPointF(12, 7));
    p.drawLine(QPointF(9, 4), QPointF(15, 4));
    return pixmap;
}

}  // namespace vessaro
