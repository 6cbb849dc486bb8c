// The inspector rows' dialogs, answered through the host.

#include "framework/properties/host_dialogs.h"

#include "foundation/host/ui_host.h"

namespace vessaro {

bool THostFolderBrowseDialog::Execute() {
    // The host works on a copy, so whatever it writes there before a cancel does not reach
    // folder_, and GetFolder still returns the folder set before.
    std::string folder = folder_;
    if (!UIHost().FolderDialog(caption_, message_, folder)) return false;
    folder_ = folder;
    return true;
}

bool THostFileOpenDialog::Execute() {
    std::string fileName = fileName_;
    if (!UIHost().OpenFileDialog(request_, fileName)) return false;
    fileName_ = fileName;
    return true;
}

}  // namespace vessaro
