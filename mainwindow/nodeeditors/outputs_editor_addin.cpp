// The add-in of the outputs overview editor.

#include "mainwindow/nodeeditors/outputs_editor_addin.h"

#include "mainwindow/nodeeditors/outputs_editor.h"

namespace vessaro {

NodeEditorMaker& OutputsNodeEditorMaker() {
    static NodeEditorMaker maker;
    return maker;
}

IntfPtr<IInterface> TqsInfoNodeEditorAddIn_Outputs::CreateEditor() {
    // Without its own form (no windows) the generic form stands in.
    const NodeEditorMaker& maker = OutputsNodeEditorMaker() ? OutputsNodeEditorMaker() : GenericNodeEditorMaker();
    if (!maker) return nullptr;
    return IntfPtr<IInterface>(maker().get());
}

void RegisterOutputsNodeEditor(IQ4XStandardComponentFactory& factory) {
    factory.RegisterInstanceWithInfo("InfoNodeEditors", kOutputsEditorName,
                                     IntfPtr<IInterface>(new TqsInfoNodeEditorAddIn_Outputs), kOutputsEditorDescription,
                                     "", nullptr);
}

}  // namespace vessaro
