#pragma once
// The add-ins of the two schema-doc editors: the list of entries (node
// class "DatabaseDocs") and one entry ("DatabaseDoc"). The forms are
// windows, so the window layer installs their makers; until it does, the
// generic form stands in.

#include "mainwindow/nodeeditors/generic_node_editor_addin.h"

namespace vessaro {

// Empty until the window layer installs the forms' makers.
NodeEditorMaker& DatabaseDocsNodeEditorMaker();
NodeEditorMaker& DatabaseDocNodeEditorMaker();

class TqsInfoNodeEditorAddIn_DatabaseDocs final : public TInterfacedObject, public virtual IqsInfoNodeEditorAddIn {
public:
    // The generic form without a maker of its own; nil without either.
    IntfPtr<IInterface> CreateEditor() override;
};

class TqsInfoNodeEditorAddIn_DatabaseDoc final : public TInterfacedObject, public virtual IqsInfoNodeEditorAddIn {
public:
    // The generic form without a maker of its own; nil without either.
    IntfPtr<IInterface> CreateEditor() override;
};

}  // namespace vessaro
