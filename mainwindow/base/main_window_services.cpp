// The installed main-window services.

#include "mainwindow/base/main_window_services.h"

namespace vessaro {

namespace {
// Holds one unowned pointer, null until set; whoever installs services must remove them before
// destroying them.
MainWindowServices* installed = nullptr;
}

MainWindowServices* GetMainWindowServices() { return installed; }

void SetMainWindowServices(MainWindowServices* services) { installed = services; }

}  // namespace vessaro
