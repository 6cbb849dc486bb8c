#pragma once
// What every node editor shares: the node it edits, the controller it
// reports changes to, and the three virtuals a node editor overrides. The
// window layer's base form (mainwindow/qt/node_editor_form.h) adds the
// widget; its life follows the count.

#include <string>

#include "mainwindow/explorer/node_editor_protocol.h"

namespace vessaro {

class InfoNodeEditorBase : public TInterfacedObject,
                           public virtual IqsInfoNodeEditor,
                           public virtual IqsInfoNodeEditorActions {
public:
    IntfPtr<IqsWriteableInfoNode> GetCurrentNode() override { return node_; }
    void SetCurrentNode(IntfPtr<IqsWriteableInfoNode> node) override { node_ = std::move(node); }
    void SetController(IqsInfoNodeEditorController* controller) override { controller_ = controller; }
    // Without an override these write "... not implemented: <class>" to the trace.
    void LoadFromCurrentNode() override;
    void SaveToCurrentNode() override;
    // Binds nothing unless overridden.
    void RegisterActionHandlers(IqsActionHandlerMapping_Builder*) override {}

protected:
    // Tells the controller that something SaveToCurrentNode writes has
    // changed; the controller must be set.
    void NotifyModified();
    // The name the trace lines give.
    virtual std::string EditorClassName() const { return "TfrmQ4XInfoNodeEditorBase"; }

private:
    IntfPtr<IqsWriteableInfoNode> node_;
    IqsInfoNodeEditorController* controller_ = nullptr;
};

}  // namespace vessaro
