// The spelling windows installed for new data modules.

#include "editors/xml/spelling_windows.h"

namespace vessaro {

namespace {

XMLEditorSpellingWindows& Installed() {
    static XMLEditorSpellingWindows windows;
    return windows;
}

}  // namespace

void InstallXMLEditorSpellingWindows(XMLEditorSpellingWindows windows) { Installed() = std::move(windows); }

const XMLEditorSpellingWindows& InstalledXMLEditorSpellingWindows() { return Installed(); }

}  // namespace vessaro
