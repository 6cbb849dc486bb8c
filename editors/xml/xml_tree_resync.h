#pragma once
// Refreshing the element tree from the editor's text: a successful parse
// becomes the shown document, with the expanded nodes and the focus kept;
// a failed one leaves the document, the tree and their start-tag positions
// as they were (its messages are in the message viewer).

#include "editors/xml/xml_document_positions.h"
#include "editors/xml/xml_editor_services.h"
#include "editors/xml/xml_tree_state.h"

namespace vessaro {

// What a window shows: its tree, the tree's keeper of expanded nodes, the
// start-tag positions of the current document and that document.
struct TqsXMLTreeView {
    TqsCustomVirtualTreeview* Tree = nullptr;
    IntfPtr<TqsXMLTreeviewExpandedState> State;
    IntfPtr<TqsXMLDocumentPositions> Positions;
    IntfPtr<IqsQ4RMLDocument> Document;
    // What a resync parses into (made on first use); it changes places with
    // Positions when the parse succeeds, so the positions always belong to
    // the document shown and neither store allocates again.
    IntfPtr<TqsXMLDocumentPositions> ParsedPositions;
};

// True when the text parsed and the tree shows it now.
bool ResyncTreeFromText(TqsXMLEditorServices& services, TqsXMLEditorInstance& instance, TqsXMLTreeView& view);

}  // namespace vessaro
