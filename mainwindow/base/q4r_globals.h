#pragma once
// The dialogs several windows of the main program share: the folder browser
// of the node editors and the save dialog of projects. Both run through the
// user-interface host, so tests script them and batch runs never block.

#include <string>

#include "foundation/host/ui_host.h"

namespace vessaro {

class TdmQ4RGlobals {
public:
    // The folder dialog with an empty title, text as its message and path as
    // the folder first shown; when the user confirms, path becomes the chosen
    // folder. True when confirmed; path is untouched otherwise.
    bool BrowseForDirectory(std::string& path, const std::string& text);
    // The project save dialog, starting at fileName; when the user confirms,
    // fileName becomes the chosen name, with ".Q4RProject" added when it has
    // no extension. True when confirmed; fileName is untouched otherwise.
    bool AskProjectFileName(std::string& fileName);
    // What the project save dialog shows.
    static FileDialogRequest SaveProjectRequest(const std::string& fileName);
};

// The program's one instance.
TdmQ4RGlobals& Q4RGlobals();

}  // namespace vessaro
