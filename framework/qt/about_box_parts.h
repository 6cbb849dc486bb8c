// What the About boxes of both programs share: the maker's shield, on which
// each program draws its own mark, and the bold label with a soft shadow.
#pragma once

#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

namespace vessaro {

// A 72x72 picture holding the maker's blue shield on a transparent ground.
QPixmap MakerShieldPicture();

// A bold label of the given point size that stands out with a soft shadow.
QLabel* ShadowLabel(const QString& text, int pointSize, QWidget* parent);

}  // namespace vessaro
