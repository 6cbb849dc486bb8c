// The framework's window install routine.

#include "framework/qt/install_windows.h"

#include <memory>

#include "framework/messages/error_viewer.h"
#include "framework/qt/directory_set_dialog.h"
#include "framework/qt/install_viewers.h"
#include "framework/qt/retry_window.h"

namespace vessaro {

// Fills the error viewer's and the directory-set dialog's install points with shared Qt runners,
// then has InstallFrameworkViewers do the same for the viewers.
void InstallFrameworkWindows() {
    InstallErrorViewer(std::make_shared<TQtRetryWindowRunner>());
    InstallDirectorySetDialog(std::make_shared<TQtDirectorySetDialogRunner>());
    InstallFrameworkViewers();
}

}  // namespace vessaro
