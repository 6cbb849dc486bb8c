#pragma once
// The main window subsystem's windows installed for the core: the generic
// node editor's form.

namespace vessaro {

void InstallMainWindowWindows();

}  // namespace vessaro
