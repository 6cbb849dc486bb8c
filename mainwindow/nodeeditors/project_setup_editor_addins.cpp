// The add-ins of the editors that set a project up.

#include "mainwindow/nodeeditors/project_setup_editor_addins.h"

#include "mainwindow/nodeeditors/info_node_handler_registration.h"

namespace vessaro {

// Connects the project-setup editors to their node classes without depending on the forms
// themselves. Each add-in holds a reference to a maker slot that starts empty and that the window
// layer fills. Registration looks at the slots once, when it runs, so a slot must be filled before
// that for its class to get the editor. CreateEditor reads the slot again on each call, so a maker
// replaced later is the one used.
IntfPtr<IInterface> MadeNodeEditorAddIn::CreateEditor() {
    if (!maker_) return nullptr;
    return IntfPtr<IInterface>(maker_().get());
}

// One slot per kind, a function-local static made on first use, so it can be filled during
// start-up whatever the order in which source files are initialised.
#define VESSARO_MADE_EDITOR_MAKER(KIND)                                  \
    NodeEditorMaker& TqsInfoNodeEditorAddIn_##KIND::Maker() {            \
        static NodeEditorMaker maker;                                    \
        return maker;                                                    \
    }

VESSARO_MADE_EDITOR_MAKER(DelphiSourceDirectories)
VESSARO_MADE_EDITOR_MAKER(DelphiSourceDirectory)
VESSARO_MADE_EDITOR_MAKER(TopicFiles)
VESSARO_MADE_EDITOR_MAKER(WinHelpRTFFiles)
VESSARO_MADE_EDITOR_MAKER(CategoryFiles)
VESSARO_MADE_EDITOR_MAKER(DelphiDefines)
VESSARO_MADE_EDITOR_MAKER(DelphiComponentImages)

#undef VESSARO_MADE_EDITOR_MAKER

void RegisterProjectSetupEditorAddIns(IqsInfoNodeSystem& system) {
    struct Row {
        const char* classID;
        // A reference, not a copy: the loop below tests the very slot that the add-in will call.
        const NodeEditorMaker& maker;
        IntfPtr<IqsInfoNodeEditorAddIn> addIn;
    };
    const Row rows[] = {
        {"DelphiSourceDirectories", TqsInfoNodeEditorAddIn_DelphiSourceDirectories::Maker(),
         MakeInterface<TqsInfoNodeEditorAddIn_DelphiSourceDirectories>()},
        {"DelphiSourceDirectory", TqsInfoNodeEditorAddIn_DelphiSourceDirectory::Maker(),
         MakeInterface<TqsInfoNodeEditorAddIn_DelphiSourceDirectory>()},
        {"topicfiles", TqsInfoNodeEditorAddIn_TopicFiles::Maker(), MakeInterface<TqsInfoNodeEditorAddIn_TopicFiles>()},
        {"ExtraWinHelpRTFFiles", TqsInfoNodeEditorAddIn_WinHelpRTFFiles::Maker(),
         MakeInterface<TqsInfoNodeEditorAddIn_WinHelpRTFFiles>()},
        {"categoryfiles", TqsInfoNodeEditorAddIn_CategoryFiles::Maker(),
         MakeInterface<TqsInfoNodeEditorAddIn_CategoryFiles>()},
        {"DelphiDefines", TqsInfoNodeEditorAddIn_DelphiDefines::Maker(),
         MakeInterface<TqsInfoNodeEditorAddIn_DelphiDefines>()},
        {"DelphiComponentImages", TqsInfoNodeEditorAddIn_DelphiComponentImages::Maker(),
         MakeInterface<TqsInfoNodeEditorAddIn_DelphiComponentImages>()},
    };
    // Without the window layer (batch runs, core tests) the classes keep no
    // editor, as before.
    for (const Row& row : rows)
        if (row.maker) SetNodeClassHandlers(system, row.classID, nullptr, row.addIn);
}

}  // namespace vessaro
