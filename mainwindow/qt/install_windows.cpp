// The main window subsystem's windows installed for the core.

#include "mainwindow/qt/install_windows.h"

#include "mainwindow/nodeeditors/generic_node_editor_addin.h"
#include "mainwindow/qt/generic_node_editor.h"
#include "mainwindow/qt/project_setup_forms.h"

namespace vessaro {

void InstallMainWindowWindows() {
    GenericNodeEditorMaker() = [] { return IntfPtr<IqsInfoNodeEditor>(new TfrmInfoNodeEditor_Generic); };
    InstallProjectSetupEditors();
}

}  // namespace vessaro
