#pragma once
// Installs the editors' windows in the core: the colouring options dialog
// (EditParserOptions of the script add-ins and the provider), the text
// editors' window, and the find and the replace windows the memo commands
// open, the XML memos' element pick list, the element inspectors' forms and
// the XML editors' window.
// Called at start-up and by vessaro-screens after
// InstallFrameworkWindows.

namespace vessaro {

void InstallEditorsWindows();

}  // namespace vessaro
