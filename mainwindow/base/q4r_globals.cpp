// The shared dialogs, through the user-interface host.

#include "mainwindow/base/q4r_globals.h"

#include "foundation/files/file_names.h"

namespace vessaro {

// Asks the host for a folder or a project file name. Both dialogs work on a copy that is assigned
// back only on confirmation, and SaveProjectRequest supplies the title, filter and start name of
// the save dialog.
bool TdmQ4RGlobals::BrowseForDirectory(std::string& path, const std::string& text) {
    std::string folder = path;
    if (!UIHost().FolderDialog("", text, folder)) return false;
    path = folder;
    return true;
}

FileDialogRequest TdmQ4RGlobals::SaveProjectRequest(const std::string& fileName) {
    FileDialogRequest request;
    request.title = "Save Vessaro Project";
    request.filter = "Vessaro Project|*.Q4RProject";
    request.filterIndex = 1;
    request.fileName = fileName;
    return request;
}

bool TdmQ4RGlobals::AskProjectFileName(std::string& fileName) {
    std::string chosen = fileName;
    if (!UIHost().SaveFileDialog(SaveProjectRequest(fileName), chosen)) return false;
    // An empty result stays empty; "Demo" becomes "Demo.Q4RProject", while "Demo.xml" keeps its
    // own extension.
    if (!chosen.empty() && ExtractFileExt(chosen).empty()) chosen += ".Q4RProject";
    fileName = chosen;
    return true;
}

TdmQ4RGlobals& Q4RGlobals() {
    static TdmQ4RGlobals globals;
    return globals;
}

}  // namespace vessaro
