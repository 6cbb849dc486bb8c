// The install routine of the view container's and the debug viewers' windows.

#include "framework/qt/install_viewers.h"

#include <memory>

#include "framework/application/debug_viewers.h"
#include "framework/application/view_container.h"
#include "framework/qt/debug_viewer_windows.h"
#include "framework/qt/view_container_window.h"

namespace vessaro {

void InstallFrameworkViewers() {
    InstallViewContainerForms(MakeViewContainerForm);
    InstallDebugViewerWindows(std::make_shared<TQtDebugViewerWindows>());
}

}  // namespace vessaro
