#pragma once
// The pictures of the main window's commands, drawn here: the picture of a
// command image index (the indexes the main actions carry), and the page of
// the "New" submenu.

#include <QIcon>
#include <QPixmap>

namespace vessaro {

// A 16 by 16 picture; an index without a picture of its own gets a plain page.
QPixmap CommandPicture(int index);
QIcon CommandIcon(int index);
QPixmap NewPagePicture();

}  // namespace vessaro
