// The add-ins of the two schema-doc editors.

#include "mainwindow/nodeeditors/schema_doc_editor_addins.h"

namespace vessaro {

namespace {
// Without its own form (no windows) the generic form stands in.
IntfPtr<IInterface> Make(const NodeEditorMaker& maker) {
    const NodeEditorMaker& use = maker ? maker : GenericNodeEditorMaker();
    if (!use) return nullptr;
    return IntfPtr<IInterface>(use().get());
}
}  // namespace

NodeEditorMaker& DatabaseDocsNodeEditorMaker() {
    static NodeEditorMaker maker;
    return maker;
}

NodeEditorMaker& DatabaseDocNodeEditorMaker() {
    static NodeEditorMaker maker;
    return maker;
}

IntfPtr<IInterface> TqsInfoNodeEditorAddIn_DatabaseDocs::CreateEditor() { return Make(DatabaseDocsNodeEditorMaker()); }

IntfPtr<IInterface> TqsInfoNodeEditorAddIn_DatabaseDoc::CreateEditor() { return Make(DatabaseDocNodeEditorMaker()); }

}  // namespace vessaro
