// Refreshing the element tree from the editor's text.

#include "editors/xml/xml_tree_resync.h"

namespace vessaro {

namespace {
const char* const kUnit = "xml_tree_resync";
}

bool ResyncTreeFromText(TqsXMLEditorServices& services, TqsXMLEditorInstance& instance, TqsXMLTreeView& view) {
    QS_ASSERT(view.Tree && view.State, kUnit);
    IntfPtr<IqsQ4RMLDocument> parsed = services.ParseSyntaxMemoAndResyncTreeview(instance, view.Positions);
    if (!parsed) return false;
    view.State->SaveState(*view.Tree);
    // The old document lives until the tree has let go of its elements.
    const IntfPtr<IqsQ4RMLDocument> old = view.Document;
    SetTreeDocument(view.Tree->GetNodeCreator(), parsed);
    view.Tree->Reload();
    view.Document = parsed;
    view.State->RestoreState(*view.Tree, true);
    return true;
}

}  // namespace vessaro
