#pragma once
// The main window subsystem's windows installed for the core: the generic
// node editor's form and the forms of the outputs and schema-doc editors.

namespace vessaro {

void InstallMainWindowWindows();

}  // namespace vessaro
