// The main window subsystem's windows installed for the core.

#include "mainwindow/qt/install_windows.h"

#include "mainwindow/nodeeditors/generic_node_editor_addin.h"
#include "mainwindow/nodeeditors/global_info_pages.h"
#include "mainwindow/qt/generic_node_editor.h"
#include "mainwindow/qt/global_info_page_form.h"
#include "mainwindow/qt/project_setup_forms.h"
#include "mainwindow/nodeeditors/outputs_editor_addin.h"
#include "mainwindow/qt/outputs_editor_form.h"
#include "mainwindow/nodeeditors/schema_doc_editor_addins.h"
#include "mainwindow/qt/schema_doc_editor_form.h"
#include "mainwindow/qt/schema_docs_editor_form.h"

namespace vessaro {

// Connects the editor makers to the Qt forms, so that code asking a maker for an editor needs no
// knowledge of the form classes. Each maker assigned here creates a new form per call and hands it
// back in an interface pointer; the project setup editors are put in by an installer of their own.
// The call has to come before an editor is asked for through these makers.
void InstallMainWindowWindows() {
    GenericNodeEditorMaker() = [] { return IntfPtr<IqsInfoNodeEditor>(new TfrmInfoNodeEditor_Generic); };
    InstallProjectSetupEditors();
    OutputsNodeEditorMaker() = [] { return IntfPtr<IqsInfoNodeEditor>(new TfrmInfoNodeEditor_Outputs); };
    DatabaseDocsNodeEditorMaker() = [] { return IntfPtr<IqsInfoNodeEditor>(new TfrmInfoNodeEditor_DatabaseDocs); };
    DatabaseDocNodeEditorMaker() = [] { return IntfPtr<IqsInfoNodeEditor>(new TfrmInfoNodeEditor_DatabaseDoc); };
    GlobalInfoPageEditorMaker() = [] { return IntfPtr<IqsInfoNodeEditor>(new TfrmInfoNodeEditor_GlobalInfoPage); };
}

}  // namespace vessaro
