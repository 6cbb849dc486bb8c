// What every node editor shares.

#include "mainwindow/nodeeditors/node_editor_base.h"

#include "foundation/base/errors.h"
#include "foundation/logging/trace.h"

namespace vessaro {

// Gives node editors fallback load and save steps that only leave a trace line naming the editor
// class, and passes change notices to the controller, which must be set beforehand.
void InfoNodeEditorBase::LoadFromCurrentNode() {
    TracepaneClient().WriteStamped("LoadFromCurrentNode not implemented: " + EditorClassName());
}

void InfoNodeEditorBase::SaveToCurrentNode() {
    TracepaneClient().WriteStamped("SaveToCurrentNode not implemented: " + EditorClassName());
}

void InfoNodeEditorBase::NotifyModified() {
    QS_ASSERT(controller_, "F_InfoNodeEditorBase");
    controller_->NodeEditorModified(this);
}

}  // namespace vessaro
