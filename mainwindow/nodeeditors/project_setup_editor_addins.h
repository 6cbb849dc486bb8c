#pragma once
// The add-ins of the editors that set a project up: its source directories
// (the list and each directory), its three file lists, its conditional
// defines and its component image files. The forms are windows, so the
// window layer installs the routine that makes each.

#include "framework/actions/info_node_trees.h"
#include "mainwindow/nodeeditors/generic_node_editor_addin.h"

namespace vessaro {

// An add-in whose CreateEditor runs a maker the window layer installs; nil
// while none is installed.
class MadeNodeEditorAddIn : public TInterfacedObject, public virtual IqsInfoNodeEditorAddIn {
public:
    explicit MadeNodeEditorAddIn(const NodeEditorMaker& maker) : maker_(maker) {}
    IntfPtr<IInterface> CreateEditor() override;

private:
    const NodeEditorMaker& maker_;
};

#define VESSARO_MADE_EDITOR_ADDIN(KIND)                                                \
    class TqsInfoNodeEditorAddIn_##KIND final : public MadeNodeEditorAddIn {           \
    public:                                                                            \
        static NodeEditorMaker& Maker();                                               \
        TqsInfoNodeEditorAddIn_##KIND() : MadeNodeEditorAddIn(Maker()) {}              \
    };

VESSARO_MADE_EDITOR_ADDIN(DelphiSourceDirectories)
VESSARO_MADE_EDITOR_ADDIN(DelphiSourceDirectory)
VESSARO_MADE_EDITOR_ADDIN(TopicFiles)
VESSARO_MADE_EDITOR_ADDIN(WinHelpRTFFiles)
VESSARO_MADE_EDITOR_ADDIN(CategoryFiles)
VESSARO_MADE_EDITOR_ADDIN(DelphiDefines)
VESSARO_MADE_EDITOR_ADDIN(DelphiComponentImages)

#undef VESSARO_MADE_EDITOR_ADDIN

// Gives the node classes of these editors their add-ins, each only once its
// maker is installed.
void RegisterProjectSetupEditorAddIns(IqsInfoNodeSystem& system);

}  // namespace vessaro
