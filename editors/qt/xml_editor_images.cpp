// The XML editor's nine toolbar images, drawn with QPainter on 16x16.

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>

#include "editors/qt/xml_editor_window.h"

namespace vessaro {

namespace {

const QColor kInk(40, 40, 40);
const QColor kBlue(30, 90, 180);
const QColor kGreen(30, 140, 60);
const QColor kRed(200, 40, 40);
const QColor kPaper(255, 255, 245);

// A page with lines of text.
void Page(QPainter& p, const QColor& lines) {
    p.setPen(kInk);
    p.setBrush(kPaper);
    // With a one-pixel pen the outline falls on the far edge too: x from 2 to 12 and y from 1 to
    // 14.
    p.drawRect(2, 1, 10, 13);
    p.setPen(lines);
    // Gives four lines, at y = 4, 6, 8 and 10, each inside the page's outline.
    for (int y = 4; y <= 11; y += 2) p.drawLine(4, y, 10, y);
}

// Draws one picture on a painter in its default state. Each case sets the pens and brushes it
// depends on, and an index outside 0 to 8 draws nothing, which leaves the picture transparent.
void Draw(QPainter& p, int index) {
    // Smoothing is kept to the arc and the eye; the straight strokes of the others stay sharp on
    // whole pixels.
    p.setRenderHint(QPainter::Antialiasing, index == 0 || index == 2);
    switch (index) {
        case 0: {  // Refresh: a circular arrow
            p.setPen(QPen(kGreen, 2));
            // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock. The
            // arc starts at 60 degrees and runs 270 to end at 330, so the gap is at the right and
            // the head below sits at the 60 degree end.
            p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 270 * 16);
            QPainterPath head;
            head.moveTo(11, 1);
            head.lineTo(15, 5);
            head.lineTo(10, 6);
            head.closeSubpath();
            // Without this the two-pixel pen would also outline the head and make it larger.
            p.setPen(Qt::NoPen);
            p.setBrush(kGreen);
            p.drawPath(head);
            break;
        }
        case 1:  // Edit: a page with a pencil
            Page(p, kBlue);
            p.setPen(QPen(kRed, 2));
            p.drawLine(8, 14, 14, 8);
            p.setPen(kInk);
            p.drawPoint(7, 15);
            break;
        case 2:  // Preview: an eye
            p.setPen(QPen(kInk, 1));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(1.5, 4.5, 13, 7));
            p.setBrush(kBlue);
            // Shares its centre with the outline: 1.5 + 13/2 and 5.5 + 5/2 are both 8 across, 4.5
            // + 7/2 and 5.5 + 5/2 both 8 down.
            p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
            break;
        case 3:  // SpellCheck: "abc" with a tick
            p.setPen(kBlue);
            p.setFont(QFont(QStringLiteral("Sans"), 6, QFont::Bold));
            p.drawText(QRect(0, 0, 16, 8), Qt::AlignCenter, QStringLiteral("abc"));
            p.setPen(QPen(kGreen, 2));
            p.drawLine(3, 11, 6, 14);
            p.drawLine(6, 14, 13, 8);
            break;
        case 4:  // LiveSpell: a word underlined by a red wave
            p.setPen(kInk);
            p.setFont(QFont(QStringLiteral("Sans"), 7, QFont::Bold));
            p.drawText(QRect(0, 1, 16, 10), Qt::AlignCenter, QStringLiteral("ab"));
            p.setPen(kRed);
            // Seven teeth, from x = 1 to x = 13; the last one ends at x = 15, the picture's last
            // column.
            for (int x = 1; x < 15; x += 2) {
                p.drawLine(x, 13, x + 1, 12);
                p.drawLine(x + 1, 12, x + 2, 13);
            }
            break;
        case 5:  // Thesaurus: a closed book
            p.setPen(kInk);
            p.setBrush(QColor(150, 60, 30));
            p.drawRect(3, 1, 10, 13);
            p.setPen(kPaper);
            p.drawLine(5, 2, 5, 13);
            p.drawLine(7, 5, 11, 5);
            p.drawLine(7, 7, 11, 7);
            break;
        case 6:  // Element Picklist: a list with a pointer
            p.setPen(kInk);
            p.setBrush(Qt::white);
            p.drawRect(1, 1, 13, 13);
            // fillRect uses neither pen nor brush. It covers x from 2 to 13 and y from 5 to 7, so
            // the frame at 1 and 14 stays whole and the bar lies between the lines at 3 and 10.
            p.fillRect(2, 5, 12, 3, kBlue);
            p.setPen(kInk);
            p.drawLine(3, 3, 11, 3);
            p.drawLine(3, 10, 11, 10);
            p.drawLine(3, 12, 9, 12);
            break;
        case 7:  // Inspect Element: a tag under a magnifier
            p.setPen(kBlue);
            p.setFont(QFont(QStringLiteral("Sans"), 6, QFont::Bold));
            p.drawText(QRect(0, 0, 12, 9), Qt::AlignCenter, QStringLiteral("<>"));
            p.setPen(QPen(kInk, 1));
            // An unfilled lens lets the tag drawn before it show through.
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(5, 5, 6, 6);
            p.setPen(QPen(kInk, 2));
            p.drawLine(11, 11, 14, 14);
            break;
        case 8:  // Autoformat: indented lines
            p.setPen(QPen(kBlue, 2));
            p.drawLine(1, 2, 10, 2);
            p.drawLine(4, 6, 14, 6);
            p.drawLine(4, 10, 12, 10);
            p.drawLine(1, 14, 8, 14);
            break;
        default:
            break;
    }
}

}  // namespace

QIcon XMLEditorToolbarImage(int index) {
    QPixmap picture(16, 16);
    // A new pixmap's contents are undefined, so it is cleared before anything is drawn.
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter, so drawing is finished before the icon takes the
        // pixmap.
        QPainter painter(&picture);
        Draw(painter, index);
    }
    return QIcon(picture);
}

}  // namespace vessaro
