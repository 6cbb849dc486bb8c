#pragma once
// The add-in of the generic node editor, the default editor of every
// dynamic node class. The form is a window, so the window layer installs
// the routine that makes it.

#include <functional>

#include "mainwindow/explorer/node_editor_protocol.h"

namespace vessaro {

using NodeEditorMaker = std::function<IntfPtr<IqsInfoNodeEditor>()>;

// Empty until the window layer installs the generic form's maker.
NodeEditorMaker& GenericNodeEditorMaker();

class TqsInfoNodeEditorAddIn_Generic final : public TInterfacedObject, public virtual IqsInfoNodeEditorAddIn {
public:
    // Nil when no maker is installed.
    IntfPtr<IInterface> CreateEditor() override;
};

}  // namespace vessaro
