// Refreshing the element tree from the editor's text.

#include "editors/xml/xml_tree_resync.h"

#include <utility>

namespace vessaro {

namespace {
const char* const kUnit = "xml_tree_resync";
}

bool ResyncTreeFromText(TqsXMLEditorServices& services, TqsXMLEditorInstance& instance, TqsXMLTreeView& view) {
    QS_ASSERT(view.Tree && view.State && view.Positions, kUnit);
    if (!view.ParsedPositions) view.ParsedPositions = MakeInterface<TqsXMLDocumentPositions>();
    IntfPtr<IqsQ4RMLDocument> parsed;
    try {
        parsed = services.ParseSyntaxMemoAndResyncTreeview(instance, view.ParsedPositions);
    } catch (...) {
        view.ParsedPositions->ResetPositions();
        throw;
    }
    if (!parsed) {
        // The discarded tree's positions go with it.
        view.ParsedPositions->ResetPositions();
        return false;
    }
    std::swap(view.Positions, view.ParsedPositions);
    view.State->SaveState(*view.Tree);
    // The old document lives until the tree has let go of its elements.
    const IntfPtr<IqsQ4RMLDocument> old = view.Document;
    SetTreeDocument(view.Tree->GetNodeCreator(), parsed);
    view.Tree->Reload();
    view.Document = parsed;
    view.State->RestoreState(*view.Tree, true);
    // Those were the old document's, which is gone now.
    view.ParsedPositions->ResetPositions();
    return true;
}

}  // namespace vessaro
