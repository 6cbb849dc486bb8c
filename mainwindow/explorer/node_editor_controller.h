#pragma once
// The node-editor controller: which editor form the Properties page shows
// for the selected node, kept while the next node's class has the same
// add-in (then only reloaded), saved before the page moves on; the header
// text follows every node, the toolbar and header image follow the node
// class; the current editor's action handlers are the ones the action
// system finds, through the mapping the controller pushes while it lives.

#include <string>

#include "framework/actions/action_bars.h"
#include "framework/actions/actions_handlers.h"
#include "mainwindow/explorer/node_editor_protocol.h"

namespace vessaro {

// The panel the editor forms fill.
class NodeEditorPanel {
public:
    virtual ~NodeEditorPanel() = default;
    virtual void SetPanelVisible(bool visible) = 0;
    // Makes the form a child of the panel, filling it, and shows it.
    virtual void PlaceForm(void* form) = 0;
};

// The caption and picture above the editor.
class NodeEditorHeader {
public:
    virtual ~NodeEditorHeader() = default;
    virtual void SetHeaderCaption(const std::string& caption) = 0;
    // An index of the node image list; -1 for none.
    virtual void SetHeaderImageIndex(int index) = 0;
};

class TQ4RInfoNodeEditorController final : public TInterfacedObject, public virtual IqsInfoNodeEditorController {
public:
    // Panel, header and toolbar builder are required (not owned, except the
    // builder); so is the application object, whose action system gets the
    // controller's handler mapping pushed.
    TQ4RInfoNodeEditorController(NodeEditorPanel* panel, NodeEditorHeader* header,
                                 IntfPtr<IqsActionbarBuilder> toolbarBuilder);
    // Pops the mapping pushed at creation.
    ~TQ4RInfoNodeEditorController() override;

    void NodeEditorModified(IqsInfoNodeEditor* editor) override;
    void SetCurrentNode(IqsWriteableInfoNode* node) override;
    bool SaveCurrentEditor() override;
    void ReleaseEditors() override;

    IntfPtr<IqsInfoNodeEditor> CurrentEditor() const { return editor_; }
    IntfPtr<IqsWriteableInfoNode> CurrentNode() const { return node_; }
    bool Modified() const { return modified_; }
    // The handlers the current editor bound.
    IqsActionHandlerMapping_Builder& HandlerMapping() { return *mapping_; }

private:
    void ShowEditorForNode(IqsWriteableInfoNode* node);
    void RegisterEditorActions(IqsInfoNodeEditor* editor);
    void SetHeaderText(const std::string& text) { header_->SetHeaderCaption(text); }

    NodeEditorPanel* panel_;
    NodeEditorHeader* header_;
    IntfPtr<IqsActionbarBuilder> toolbarBuilder_;
    bool modified_ = false;
    IntfPtr<IqsWriteableInfoNode> node_;
    IntfPtr<IqsInfoNodeEditor> editor_;
    IntfPtr<IqsInfoNodeEditorAddIn> addIn_;
    IntfPtr<TqsActionHandlerMapping_Builder> mapping_;
    IntfPtr<IqsActionHandlerMappingManager> mappings_;
};

// The header caption of a node: the caption of its tree's definition, and
// " - " with the class's Header (its Text when empty) when there is one.
std::string NodeEditorHeaderText(IqsWriteableInfoNode& node);

}  // namespace vessaro
