// The application's 16 by 16 pictures for the node editors' grids.

#include "mainwindow/qt/small_images.h"

#include "framework/components/q4x_objects.h"
#include "framework/images/image_list_interfaces.h"
#include "framework/qt/image_list_pixmaps.h"

namespace vessaro {

// Finds a picture by going from the application to its image lists and on to the 16 by 16 one,
// giving a null icon as soon as a step yields nothing. In a list of 10 pictures index 9 is the
// last valid one.
QIcon ApplicationSmallIcon(int index) {
    if (index < 0) return {};
    const IntfPtr<IqsQ4XApplication> application = TheApplication();
    const IntfPtr<IqsQ4XImageLists> lists = application ? application->GetImageListSystem() : nullptr;
    const IntfPtr<IqsQ4XImageList> list = lists ? lists->FindBySize(16, 16) : nullptr;
    ImageListControl* control = list ? list->GetImageList() : nullptr;
    if (!control || index >= control->Count()) return {};
    return QIcon(PixmapOf(*control, index));
}

}  // namespace vessaro
