// The object model's window install routine.

#include "objectmodel/qt/install_windows.h"

#include "objectmodel/qt/objects_viewer_window.h"

namespace vessaro {

void InstallObjectModelWindows() {
    // The view lives as long as the program.
    static TQtObjectsViewerView objectsViewer;
    SetObjectsViewerView(&objectsViewer);
}

}  // namespace vessaro
