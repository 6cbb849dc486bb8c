#pragma once
// The protocol between the project explorer and its node editors: the
// editor form an add-in makes for the selected node, the action handlers an
// editor binds while it is current, and the controller that shows the
// editors and saves their changes.

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/actions/actions.h"
#include "framework/actions/info_node_trees.h"

namespace vessaro {

class IqsInfoNodeEditorController;

// One editor form of the Properties page.
class IqsInfoNodeEditor : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{6EB6BB82-7445-11D4-984B-0080ADC83DCD}");
    // The form (a widget of the window layer); never nil.
    virtual void* GetForm() = 0;
    // Nil before a node is set.
    virtual IntfPtr<IqsWriteableInfoNode> GetCurrentNode() = 0;
    // Stores the node; loads nothing.
    virtual void SetCurrentNode(IntfPtr<IqsWriteableInfoNode> node) = 0;
    // Not counted: the controller releases its editors before it goes.
    virtual void SetController(IqsInfoNodeEditorController* controller) = 0;
    virtual void LoadFromCurrentNode() = 0;
    // Writes the pending changes back.
    virtual void SaveToCurrentNode() = 0;
};

// Editors that bind action handlers while they are current answer this too.
class IqsInfoNodeEditorActions : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{9D56350A-A4FE-11D4-98BB-0080ADC83DCD}");
    virtual void RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) = 0;
};

class IqsInfoNodeEditorController : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{6EB6BB81-7445-11D4-984B-0080ADC83DCD}");
    // An editor reports a change that SaveToCurrentNode must write; only
    // the current editor's report counts.
    virtual void NodeEditorModified(IqsInfoNodeEditor* editor) = 0;
    // Shows the node's editor, header and toolbar; nil empties them.
    virtual void SetCurrentNode(IqsWriteableInfoNode* node) = 0;
    // True when the current editor had a change and saved it.
    virtual bool SaveCurrentEditor() = 0;
    // Drops the current editor and its add-in.
    virtual void ReleaseEditors() = 0;
};

}  // namespace vessaro
