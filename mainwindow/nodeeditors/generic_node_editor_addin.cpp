// The add-in of the generic node editor.

#include "mainwindow/nodeeditors/generic_node_editor_addin.h"

namespace vessaro {

NodeEditorMaker& GenericNodeEditorMaker() {
    static NodeEditorMaker maker;
    return maker;
}

IntfPtr<IInterface> TqsInfoNodeEditorAddIn_Generic::CreateEditor() {
    const NodeEditorMaker& maker = GenericNodeEditorMaker();
    if (!maker) return nullptr;
    return IntfPtr<IInterface>(maker().get());
}

}  // namespace vessaro
