// The browser's pictures.

#include "browser/qt/browser_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "foundation/qt/small_pictures.h"

namespace vessaro {

namespace {

// A new QPixmap holds undefined pixels, so it is filled with transparency first; the toolbar then
// shows through wherever a drawing leaves the 24 by 24 square uncovered.
QPixmap Blank24() {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void DrawOpen(QPainter& p) {
    p.setPen(QPen(QColor(0x80, 0x60, 0x10), 1));
    p.setBrush(QColor(0xF0, 0xC8, 0x50));
    p.drawRect(2, 7, 18, 13);
    p.drawRect(2, 4, 7, 3);
    p.setBrush(QColor(0xFF, 0xE0, 0x80));
    p.drawPolygon(QPolygon({QPoint(5, 11), QPoint(22, 11), QPoint(19, 20), QPoint(2, 20)}));
}

void DrawFind(QPainter& p) {
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    p.setBrush(QColor(0xD0, 0xE8, 0xFF));
    p.drawEllipse(QPoint(10, 10), 6, 6);
    p.setPen(QPen(QColor(0x50, 0x30, 0x10), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(15, 15, 21, 21);
}

void DrawInspect(QPainter& p) {
    p.setPen(QPen(QColor(0x20, 0x40, 0x80), 1));
    p.setBrush(Qt::white);
    p.drawRect(3, 2, 17, 20);
    p.setBrush(QColor(0x00, 0x00, 0x80));
    // The four rows are 4 pixels apart: squares start at y 5, 9, 13 and 17, each with its line one
    // pixel lower. Odd rows start their line at x 12 instead of 10, which gives the list its
    // ragged left edge.
    for (int row = 0; row < 4; ++row) {
        p.drawRect(6, 5 + 4 * row, 2, 2);
        p.drawLine(10 + row % 2 * 2, 6 + 4 * row, 17, 6 + 4 * row);
    }
}

void DrawStatistics(QPainter& p) {
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    p.drawLine(2, 21, 22, 21);
    const QColor colours[] = {QColor(0xC0, 0x30, 0x30), QColor(0x30, 0x90, 0x30), QColor(0x30, 0x50, 0xC0)};
    const int heights[] = {9, 16, 12};
    // Each bar stands on the base line at y 21, so its top is 21 less its height. The second one,
    // i = 1, starts at x 10 and runs from y 5 down to 21.
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        p.drawRect(4 + 6 * i, 21 - heights[i], 4, heights[i]);
    }
}

void DrawDiagram(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    // The connecting lines come first, so that the boxes drawn after them cover the ends they
    // share.
    p.drawLine(12, 8, 6, 15);
    p.drawLine(12, 8, 18, 15);
    p.setBrush(QColor(0x00, 0x00, 0x80));
    p.drawRect(8, 3, 8, 5);
    p.drawRect(2, 15, 8, 5);
    p.drawRect(14, 15, 8, 5);
}

void DrawExit(QPainter& p) {
    p.setPen(QPen(QColor(0x60, 0x40, 0x20), 1));
    p.setBrush(QColor(0xB0, 0x80, 0x50));
    p.drawRect(4, 2, 11, 20);
    p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(13, 12, 22, 12);
    p.drawLine(19, 9, 22, 12);
    p.drawLine(19, 15, 22, 12);
}

}  // namespace

// Names are compared exactly, case included. A name that matches nothing leaves draw null, and the
// empty icon is returned before a pixmap is made.
QIcon BrowserCommandIcon(const QString& command) {
    void (*draw)(QPainter&) = nullptr;
    if (command == QStringLiteral("Open")) draw = DrawOpen;
    if (command == QStringLiteral("Find Symbol")) draw = DrawFind;
    if (command == QStringLiteral("Inspect")) draw = DrawInspect;
    if (command == QStringLiteral("Statistics")) draw = DrawStatistics;
    if (command == QStringLiteral("Diagram")) draw = DrawDiagram;
    if (command == QStringLiteral("Exit")) draw = DrawExit;
    if (!draw) return {};
    QPixmap pixmap = Blank24();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // Painting has to be finished before the pixmap is handed to the icon, because the painter
    // would otherwise still be active on it.
    p.end();
    return QIcon(pixmap);
}

// Only 1 gives the filled green disc; every other number, not just 0, falls to the grey ring.
QIcon BrowserTabGlyph(int glyph) {
    QPixmap pixmap = BlankSmallPicture();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (glyph == 1) {
        DrawDisc(p, QColor(0x30, 0xA0, 0x40));
    } else {
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    }
    p.end();
    return QIcon(pixmap);
}

}  // namespace vessaro
