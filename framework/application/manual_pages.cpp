// The user's manual beside the program and the Help commands' opening of it.

#include "framework/application/manual_pages.h"

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/files/processes.h"

namespace vessaro {

// Built on the first call and kept to the program's end, so callers may hold on to the reference.
const std::vector<std::string>& ManualPagesOpened() {
    static const std::vector<std::string> pages = {kManualContentsPage,  kManualBrowserPage,  kManualGettingStartedPage,
                                                   kManualProjectsPage,  kManualBuildingPage, kManualSettingsPage,
                                                   kManualXMLEditorPage};
    return pages;
}

// Joins names without looking at the disk: "/opt/app" and "index.html" give
// "/opt/app/manual/index.html".
std::string ManualPagePath(const std::string& programDirectory, const std::string& page) {
    return JoinPath(JoinPath(programDirectory, kManualFolder), page);
}

void OpenManualPage(const std::string& programDirectory, const std::string& page) {
    // Built once, so the check, the message and the opener all speak of the same file.
    const std::string path = ManualPagePath(programDirectory, page);
    if (!FileExists(path))
        throw Exception("The manual page " + path +
                        " is missing: the manual lies in the folder manual beside the program.");
    ExecuteShellCommand(path, "", "", kSwShowNormal);
}

}  // namespace vessaro
