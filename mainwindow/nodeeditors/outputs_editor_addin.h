#pragma once
// The add-in of the outputs overview editor. Unlike the project tree's other
// editors it is found in the registry: category "InfoNodeEditors", name
// "outputs". The form is a window, so the window layer installs its maker.

#include "framework/components/component_factory.h"
#include "mainwindow/nodeeditors/generic_node_editor_addin.h"

namespace vessaro {

// Empty until the window layer installs the outputs form's maker.
NodeEditorMaker& OutputsNodeEditorMaker();

class TqsInfoNodeEditorAddIn_Outputs final : public TInterfacedObject, public virtual IqsInfoNodeEditorAddIn {
public:
    // The generic form without a maker of its own; nil without either.
    IntfPtr<IInterface> CreateEditor() override;
};

// Registers one add-in under "InfoNodeEditors" / "outputs" with the
// description "Overview of all outputs in the project".
void RegisterOutputsNodeEditor(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
