#pragma once
// Refreshing the element tree from the editor's text: a successful parse
// becomes the shown document, with the expanded nodes and the focus kept;
// a failed one leaves the document and the tree as they were (its messages
// are in the message viewer).

#include "editors/xml/xml_document_positions.h"
#include "editors/xml/xml_editor_services.h"
#include "editors/xml/xml_tree_state.h"

namespace vessaro {

// What a window shows: its tree, the tree's keeper of expanded nodes, the
// start-tag positions and the current document.
struct TqsXMLTreeView {
    TqsCustomVirtualTreeview* Tree = nullptr;
    IntfPtr<TqsXMLTreeviewExpandedState> State;
    IntfPtr<TqsXMLDocumentPositions> Positions;
    IntfPtr<IqsQ4RMLDocument> Document;
};

// True when the text parsed and the tree shows it now.
bool ResyncTreeFromText(TqsXMLEditorServices& services, TqsXMLEditorInstance& instance, TqsXMLTreeView& view);

}  // namespace vessaro
