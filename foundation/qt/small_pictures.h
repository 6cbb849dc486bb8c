#pragma once
// The strokes the windows' 16 by 16 pictures are drawn from, shared so a
// warning or an error looks the same in every window.

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QString>

namespace vessaro {

// A transparent 16 by 16 picture to draw on.
QPixmap BlankSmallPicture();
// A filled circle with a darker rim.
void DrawDisc(QPainter& p, const QColor& fill);
// A bold letter in the middle.
void DrawLetter(QPainter& p, const QString& letter, const QColor& color);
// Two strokes from (from, from) to (to, to) and across.
void DrawCross(QPainter& p, const QColor& color, qreal from, qreal to);
// The yellow triangle with "!".
void DrawWarningTriangle(QPainter& p);
// A floppy disk (Save): the body, its label and the shutter.
void DrawFloppyDisk(QPainter& p);

}  // namespace vessaro
