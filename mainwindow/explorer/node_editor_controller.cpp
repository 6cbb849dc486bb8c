// The node-editor controller.

#include "mainwindow/explorer/node_editor_controller.h"

#include "foundation/base/errors.h"
#include "foundation/logging/trace.h"
#include "framework/components/application_interfaces.h"
#include "framework/actions/generic_trees.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

namespace {
// Keeps the editor form, header and toolbar in step with the selected node. SetCurrentNode updates
// the surroundings and leaves the editor to ShowEditorForNode, which saves the old one, reuses it
// or makes a new one, and loads the node. An editor reports changes through NodeEditorModified,
// and the flag set there decides whether SaveCurrentEditor writes anything. One handler mapping is
// pushed for the controller's lifetime, and only its contents change with the editor.
const char* const kUnit = "U_InfoNodeEditorController";

IqsActionHandlerMappingManager& MappingManager() {
    const IntfPtr<IqsQ4XApplication>& app = TheQ4XApp();
    QS_ASSERT(app && app->GetActionSystem(), kUnit);
    const IntfPtr<IqsActionHandlerMappingManager> manager = app->GetActionSystem()->GetHandlerMappingManager();
    QS_ASSERT(manager, kUnit);
    // The local pointer ends here, so the action system itself must keep the manager alive.
    return *manager;
}
}  // namespace

std::string NodeEditorHeaderText(IqsWriteableInfoNode& node) {
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = node.GetClass();
    QS_ASSERT(nodeClass, kUnit);
    std::string text;
    if (const IntfPtr<IqsGenericTreeNode> visual = node.GetTreeNode())
        if (IqsGenericTree* tree = visual->GetTree())
            if (const IntfPtr<IqsInfoNodeTreeSchema> schema = tree->GetSchema()) text = schema->GetCaption();
    const std::string header = nodeClass->GetHeader();
    // Caption "Project" and header "Files" give "Project - Files"; an empty header gives
    // "Project". Without a visual node, tree or definition the caption part stays empty.
    if (!header.empty()) text += " - " + header;
    return text;
}

TQ4RInfoNodeEditorController::TQ4RInfoNodeEditorController(NodeEditorPanel* panel, NodeEditorHeader* header,
                                                           IntfPtr<IqsActionbarBuilder> toolbarBuilder)
    : panel_(panel), header_(header), toolbarBuilder_(std::move(toolbarBuilder)) {
    QS_ASSERT(panel_ && header_ && toolbarBuilder_, kUnit);
    mapping_ = MakeInterface<TqsActionHandlerMapping_Builder>();
    mappings_ = IntfPtr<IqsActionHandlerMappingManager>(&MappingManager());
    // Pushed last: if an earlier step throws, the destructor does not run, and nothing is left on
    // the stack.
    mappings_->PushMapping(IntfPtr<IqsActionHandlerMapping>(mapping_.get()));
}

TQ4RInfoNodeEditorController::~TQ4RInfoNodeEditorController() {
    // Pending changes are not saved here; that takes a call to SaveCurrentEditor beforehand.
    editor_.reset();
    addIn_.reset();
    node_.reset();
    mapping_->Clear();
    // From the stack it was pushed on, whatever application is current now.
    try {
        // Names no mapping, so whatever was pushed after this one must have been popped already.
        mappings_->PopMapping();
    } catch (...) {
        // A destructor lets nothing out.
    }
}

void TQ4RInfoNodeEditorController::NodeEditorModified(IqsInfoNodeEditor* editor) {
    if (editor && editor_ && dynamic_cast<IInterface*>(editor) == dynamic_cast<IInterface*>(editor_.get())) {
        modified_ = true;
        return;
    }
    TracepaneClient().WriteStamped("not implemented yet: InfoNodeEditorController with i_editor <> CurrentNodeEditor");
}

void TQ4RInfoNodeEditorController::SetCurrentNode(IqsWriteableInfoNode* node) {
    if (!node) {
        SetHeaderText("");
        // No node: no picture of the one before either.
        header_->SetHeaderImageIndex(-1);
        toolbarBuilder_->Build(nullptr);
        // Still saves a pending change, then drops editor and add-in and clears the handlers.
        ShowEditorForNode(nullptr);
        node_.reset();
        return;
    }
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = node->GetClass();
    QS_ASSERT(nodeClass, kUnit);
    SetHeaderText(NodeEditorHeaderText(*node));
    const IntfPtr<IqsInfoNodeClassRuntimeInfo> info = nodeClass->GetRuntimeInfo();
    QS_ASSERT(info, kUnit);
    // node_ is still the previous node here. The first node after none counts as a change; within
    // one class, toolbar, picture and panel visibility are left alone.
    const bool classChanged = !node_ || node_->GetClass().get() != nodeClass.get();
    if (classChanged) {
        panel_->SetPanelVisible(false);
        toolbarBuilder_->Build(info->GetToolbar().get());
    }
    // The panel comes back even when showing the editor fails.
    try {
        ShowEditorForNode(node);
    } catch (...) {
        if (classChanged) panel_->SetPanelVisible(true);
        throw;
    }
    // Set only once the editor is shown, so after a failure the previous node remains the current
    // one.
    node_ = IntfPtr<IqsWriteableInfoNode>(node);
    if (classChanged) {
        panel_->SetPanelVisible(true);
        header_->SetHeaderImageIndex(info->GetImageIndex());
    }
}

bool TQ4RInfoNodeEditorController::SaveCurrentEditor() {
    if (!editor_ || !modified_) return false;
    editor_->SaveToCurrentNode();
    // Cleared only after the save returned; if it throws, the change stays pending.
    modified_ = false;
    return true;
}

void TQ4RInfoNodeEditorController::ReleaseEditors() {
    editor_.reset();
    // Must go together with the editor: a remaining add-in would match the next node's and have
    // the missing editor reused.
    addIn_.reset();
}

void TQ4RInfoNodeEditorController::ShowEditorForNode(IqsWriteableInfoNode* node) {
    // Has to come first, because a reused editor is given the new node below and would then save
    // to the wrong one.
    SaveCurrentEditor();
    IntfPtr<IqsInfoNodeEditor> editor;
    IntfPtr<IqsInfoNodeEditorAddIn> addIn;
    if (node) {
        const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = node->GetClass();
        QS_ASSERT(nodeClass && nodeClass->GetRuntimeInfo(), kUnit);
        addIn = nodeClass->GetRuntimeInfo()->GetNodeEditorAddIn();
        if (addIn) {
            // Two node classes that return the same add-in object share one form, which is only
            // reloaded.
            if (addIn.get() == addIn_.get()) {
                editor = editor_;
            } else {
                const IntfPtr<IInterface> made = addIn->CreateEditor();
                editor = Supports<IqsInfoNodeEditor>(made.get());
                QS_ASSERT(editor && editor->GetForm(), kUnit);
                panel_->PlaceForm(editor->GetForm());
            }
            editor->SetController(this);
            // The node is set before loading, since LoadFromCurrentNode takes no node of its own.
            editor->SetCurrentNode(IntfPtr<IqsWriteableInfoNode>(node));
            editor->LoadFromCurrentNode();
        }
    }
    // A reused editor keeps its handlers bound.
    if (editor.get() != editor_.get()) RegisterEditorActions(editor.get());
    editor_ = editor;
    addIn_ = addIn;
}

void TQ4RInfoNodeEditorController::RegisterEditorActions(IqsInfoNodeEditor* editor) {
    QS_ASSERT(mapping_, kUnit);
    // Cleared even when the new editor binds nothing or there is none, so the former editor's
    // handlers are no longer found.
    mapping_->Clear();
    if (const IntfPtr<IqsInfoNodeEditorActions> actions = Supports<IqsInfoNodeEditorActions>(editor))
        actions->RegisterActionHandlers(mapping_.get());
}

}  // namespace vessaro
