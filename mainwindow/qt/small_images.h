#pragma once
// The application's 16 by 16 pictures for the node editors' grids.

#include <QIcon>

namespace vessaro {

// The picture of that index in the application's 16 by 16 image list; a
// null icon for -1, an index out of range, or no list.
QIcon ApplicationSmallIcon(int index);

}  // namespace vessaro
