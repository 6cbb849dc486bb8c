// The program's icon and desktop name.

#include "foundation/qt/program_icon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include "foundation/qt/qt_text.h"

namespace vessaro {

// Sets the desktop name first, so it holds even when the picture fails to load; programDirectory
// must end with a separator, as nothing inserts one.
bool SetProgramIcon(const std::string& programDirectory, const std::string& name) {
    QGuiApplication::setDesktopFileName(Q(name));
    QPixmap picture;
    if (!picture.load(Q(programDirectory + "icons/" + name + ".png"))) return false;
    QGuiApplication::setWindowIcon(QIcon(picture));
    return true;
}

}  // namespace vessaro
