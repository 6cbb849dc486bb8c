// The project explorer's logic.

#include "mainwindow/explorer/project_explorer.h"

#include "foundation/base/errors.h"
#include "foundation/files/processes.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/trace.h"
#include "framework/actions/actions_args.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/q4x_objects.h"
#include "mainwindow/explorer/documentation_viewer.h"
#include "mainwindow/explorer/generic_tree_node_base.h"
#include "mainwindow/explorer/popup_menus.h"

namespace vessaro {

namespace {
// Connects the explorer's trees, the documentation viewer and the node-editor controller behind an
// abstract view. Initialize builds the trees once; SetProject later only swaps the project and
// rebuilds its tree, so it needs Initialize first. Tree changes and clicks end in SelectNode,
// which updates the documentation, the editor and the current node together. Double clicks and
// Info-page links run actions through the application's action system. The destructor releases the
// editors before it clears and detaches the trees.
const char* const kUnit = "F_Q4RConfigEditor";

IqsQ4XApplication& App() {
    const IntfPtr<IqsQ4XApplication>& app = TheQ4XApp();
    QS_ASSERT(app, kUnit);
    return *app;
}

IqsActionSystem& ActionSystem() {
    const IntfPtr<IqsActionSystem> system = App().GetActionSystem();
    QS_ASSERT(system, kUnit);
    // The local counted pointer is released on return, so the reference relies on the
    // application's own hold on the action system.
    return *system;
}

void ExpandFully(IqsGenericTreeNode& node) {
    for (int i = 0; i < node.GetChildCount(); ++i) {
        const IntfPtr<IqsGenericTreeNode> child = node.GetChild(i);
        // The node passed in is not expanded itself, only what lies below it, each parent before
        // its children.
        child->SetExpanded(true);
        ExpandFully(*child);
    }
}

// Text before the first ":" in lower case.
std::string SchemeOf(const std::string& target) {
    const size_t colon = target.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = target.substr(0, colon);
    for (char& c : scheme)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return scheme;
}
}  // namespace

ProjectExplorer*& TheConfigEditor() {
    // Handing out a reference to the pointer lets callers assign it as well as read it. The
    // constructor does not set it; the destructor resets it only if it points to the explorer
    // being destroyed.
    static ProjectExplorer* explorer = nullptr;
    return explorer;
}

ProjectExplorer::ProjectExplorer(ProjectExplorerView& view) : view_(view) {
    const IntfPtr<TQ4RGUIItemDocumentationViewer> documentation = MakeInterface<TQ4RGUIItemDocumentationViewer>();
    // The pane is set through the concrete type before the viewer is stored and published as an
    // interface. It is the view's pane, so the view must outlive this explorer.
    documentation->SetHTMLViewer(&view_.DocumentationPane());
    documentation_ = documentation;
    TheGUIItemDocumentationViewer() = documentation_;
    nodeTrees_ = MakeInterface<TqsGenericTrees>();
    miniToolTrees_ = MakeInterface<TqsGenericTrees>();
    // Called only for its assertion, so a missing application object fails before the controller
    // is made.
    App();
    controller_ = MakeInterface<TQ4RInfoNodeEditorController>(&view_.EditorPanel(), &view_.EditorHeader(),
                                                                view_.ToolbarBuilder());
}

ProjectExplorer::~ProjectExplorer() {
    TracepaneClient().WriteLine("Q4RConfigEditor.Destroy");
    if (TheConfigEditor() == this) TheConfigEditor() = nullptr;
    // Others may still hold the viewer through its interface, so it must let go of the pane before
    // the window does away with it.
    if (auto* viewer = dynamic_cast<TQ4RGUIItemDocumentationViewer*>(documentation_.get())) viewer->SetHTMLViewer(nullptr);
    // The comparison leaves a viewer alone that someone else has published since.
    if (TheGUIItemDocumentationViewer() == documentation_) TheGUIItemDocumentationViewer() = nullptr;
    documentation_.reset();
    // The pointer is not counted and must not outlast the nodes, which go when the trees are
    // cleared below.
    current_ = nullptr;
    PopupMenuOnClickHandler().Forget();
    // Editors work on nodes of the trees, so they go while those nodes still exist.
    controller_->ReleaseEditors();
    controller_.reset();
    // MakeTree put the project and global trees into nodeTrees_, so the two lists cover every tree
    // the explorer handles. Each is cleared while still attached, then detached from its control.
    for (const IntfPtr<IqsGenericTrees>& trees : {miniToolTrees_, nodeTrees_})
        for (int i = 0; trees && i < trees->GetCount(); ++i) {
            trees->GetItem(i)->Clear();
            trees->GetItem(i)->Detach();
        }
    miniToolTrees_.reset();
    nodeTrees_.reset();
    projectTree_.reset();
    globalTree_.reset();
}

void ProjectExplorer::LoadInfoHTML(const std::string& fileName) {
    // Failures end in a message box, so callers such as FollowInfoLink need no handler of their
    // own.
    try {
        view_.LoadInfoFile(fileName);
    } catch (const Exception& e) {
        UIHost().MessageBox(DialogKind::Error,
                            "Unable to load html file: " + fileName + "\r\n\r\nError: " + e.what(), DialogButtons::Ok);
    }
}

void ProjectExplorer::Initialize(IntfPtr<IInterface> project) { BuildTrees(std::move(project)); }

IntfPtr<IqsGenericTree> ProjectExplorer::MakeTree(ExplorerTree which, const std::string& schemaName,
                                                  const std::string& caption) {
    const IntfPtr<IqsGenericTree> tree = view_.NewTree(which);
    QS_ASSERT(tree, kUnit);
    // This finds the schema that the node sets filled under the same name, or adds a new one when
    // none did.
    const IntfPtr<IqsInfoNodeTreeSchema> schema = system_->GetTreeSchemas()->FindOrAdd(schemaName);
    tree->Attach(view_.TreeControl(which), schema);
    schema->SetCaption(caption);
    // The destructor reaches the tree through this list; a tree left out would be neither cleared
    // nor detached there.
    nodeTrees_->Add(tree);
    return tree;
}

void ProjectExplorer::BuildTrees(IntfPtr<IInterface> project) {
    if (!system_) system_ = TheInfoNodeSystem();
    QS_ASSERT(system_, kUnit);
    bool madeProjectTree = false;
    if (!projectTree_) {
        projectTree_ = MakeTree(ExplorerTree::Project, "ProjectContents", "Project Contents");
        madeProjectTree = true;
    }
    if (!globalTree_) {
        globalTree_ = MakeTree(ExplorerTree::Global, "GlobalConfig", "Global Configuration");
        // Both trees must be made in the same call; a global tree made beside an older project
        // tree is an error.
        QS_ASSERT(madeProjectTree, kUnit);
    }
    // A repeated call stops here and ignores the project it was given; SetProject is the way to
    // change it.
    if (!madeProjectTree) return;
    // The root needs its context before the tree is built. The argument is copied here and moved
    // only on the next line; the other order would pass nil and fail the assertion in
    // SetProjectRoot.
    SetProjectRoot(project);
    project_ = std::move(project);
    BuildGenericTree(projectTree_.get());
    BuildGenericTree(globalTree_.get());
    // The update bracket groups the many expansions into one change of the tree.
    globalTree_->BeginUpdate();
    ExpandFully(*globalTree_->GetRootNode());
    globalTree_->EndUpdate();
    view_.AddSimpleActionGroups();
    view_.AddMiniToolGroups(miniToolTrees_.get());
    // The view only adds the mini-tool trees to the list, so they are built here, once all groups
    // exist.
    for (int i = 0; i < miniToolTrees_->GetCount(); ++i) BuildGenericTree(miniToolTrees_->GetItem(i).get());
}

void ProjectExplorer::BuildGenericTree(IqsGenericTree* tree) {
    // BuildTrees sets system_, so nothing can be built before it has run.
    QS_ASSERT(tree && system_ && system_->GetTreeBuilder(), kUnit);
    system_->GetTreeBuilder()->BuildTree(tree);
}

void ProjectExplorer::SetProjectRoot(IntfPtr<IInterface> project) {
    QS_ASSERT(project && projectTree_, kUnit);
    const IntfPtr<IqsGenericTreeNode> root = projectTree_->GetRootNode();
    QS_ASSERT(root && root->GetInfoNode(), kUnit);
    root->GetInfoNode()->SetContext(std::move(project));
}

void ProjectExplorer::SetProject(IntfPtr<IInterface> project) {
    // The project tree is made by BuildTrees alone, so its presence shows that Initialize has run.
    if (!projectTree_) throw Exception("First you must load the nodeset file etc.");
    SetProjectRoot(project);
    BuildGenericTree(projectTree_.get());
    // Replaced last, so Project() still returns the previous project while the tree is being
    // rebuilt.
    project_ = std::move(project);
}

void ProjectExplorer::CloseProject() {
    // Deselecting first lets the controller drop its node and resets the uncounted current_ before
    // Clear removes the nodes.
    SelectNode(nullptr);
    if (projectTree_) projectTree_->Clear();
}

bool ProjectExplorer::SaveCurrentEditor() {
    QS_ASSERT(controller_, kUnit);
    return controller_->SaveCurrentEditor();
}

IntfPtr<IqsViewContainer> ProjectExplorer::GetActiveViewContainer() {
    IqsQ4XApplication& app = App();
    if (view_.ActivePage() != ExplorerPage::OpenDocuments) return nullptr;
    const IntfPtr<IqsDocViewManager> manager = app.GetDocViewManager();
    QS_ASSERT(manager, kUnit);
    const IntfPtr<IqsViewContainers> containers = manager->GetViewContainers();
    QS_ASSERT(containers, kUnit);
    // No container is a normal state and gives nil; two or more break the single-container rule
    // and raise an internal error.
    if (containers->GetCount() == 0) return nullptr;
    if (containers->GetCount() > 1)
        RaiseInternalError("Q4R should only have a single ViewContainer", "GetActiveViewContainer");
    return containers->GetItem(0);
}

IntfPtr<IqsWriteableInfoNode> ProjectExplorer::GetSelectedProjectInfoNode() {
    if (!projectTree_) return nullptr;
    const IntfPtr<IqsGenericTreeNode> selected = projectTree_->GetSelectedNode();
    return selected ? selected->GetInfoNode() : nullptr;
}

IntfPtr<IqsGenericTreeNode> ProjectExplorer::FindProjectTreeNode(const std::string& classID) {
    QS_ASSERT(projectTree_ && TheInfoNodeSystem(), kUnit);
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = TheInfoNodeSystem()->GetNodeClasses()->Find(classID);
    // Nil has two causes: no class is registered under the ID, or the class has no node in the
    // project tree. GotoProjectNode reports both with the same message.
    if (!nodeClass) return nullptr;
    const IntfPtr<IqsGenericTreeNode> root = projectTree_->GetRootNode();
    QS_ASSERT(root, kUnit);
    return root->FindByNodeClass(nodeClass.get());
}

void ProjectExplorer::GotoProjectNode(const std::string& classID) {
    // Page and group are switched before the search, so they stay switched even when the node is
    // not found.
    ShowPropertiesPage();
    view_.ActivateProjectGroup();
    const IntfPtr<IqsGenericTreeNode> node = FindProjectTreeNode(classID);
    if (!node) throw Exception("Likely internal error. Unable to find Project Node with ID=" + classID);
    // If the control reports the change at once, TreeChange has already made the node current and
    // the direct call below returns at its first test.
    projectTree_->SelectNode(node.get());
    // The control's change event may come later (or not at all when the
    // node was selected already): the editor must be current now.
    SelectNode(node->GetInfoNode().get());
}

void ProjectExplorer::SelectNode(IqsWriteableInfoNode* node) {
    // One user action can report the same node twice, as a change and as a click; the second
    // report stops here and does not reload the editor.
    if (node == current_) return;
    if (!node) {
        // Here current_ changes only after the controller has let go. If that throws, the old node
        // still counts as current and the deselection can be repeated.
        controller_->SetCurrentNode(nullptr);
        current_ = nullptr;
        return;
    }
    const IntfPtr<IqsGenericTreeNode> visual = node->GetTreeNode();
    QS_ASSERT(visual, kUnit);
    IqsGenericTree* tree = visual->GetTree();
    QS_ASSERT(tree, kUnit);
    // A tree being cleared may still report selections of nodes about to vanish; following them
    // would load editors for those nodes.
    if (tree->IsClearing()) return;
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = node->GetClass();
    QS_ASSERT(nodeClass, kUnit);
    if (const IntfPtr<IQ4XGUIItemDocumentationViewer> viewer = TheGUIItemDocumentationViewer())
        viewer->ShowDocumentation(nodeClass->GetDocumentation().get());
    // The node counts as current once its editor is asked for, so a failing
    // load is not retried by the next event of the same selection.
    current_ = node;
    controller_->SetCurrentNode(node);
    // Comes last, so the page is not switched when loading the editor throws.
    ShowPropertiesPage();
}

void ProjectExplorer::TreeChange(IqsGenericTree* tree, IqsGenericTreeNode* node, bool carriesNode) {
    if (tree && tree->IsClearing()) return;
    // A nil node with carriesNode true means that nothing is selected, which is normal. With
    // carriesNode false the control has a node but no generic node belongs to it, and that is
    // reported as an internal error below.
    if (!node && carriesNode) {
        SelectNode(nullptr);
        return;
    }
    if (!node) {
        UIHost().MessageBox(DialogKind::Error, "Internal error: GenericNode is nil. Please notify support.",
                            DialogButtons::Ok);
        SelectNode(nullptr);
        return;
    }
    SelectNode(node->GetInfoNode().get());
}

void ProjectExplorer::TreeClick(IqsGenericTree* tree) {
    if (!tree) return;
    // This matters when a node of another tree is current: clicking the node still selected in
    // this tree may bring no change event, yet the editor must return to it.
    if (const IntfPtr<IqsGenericTreeNode> selected = tree->GetSelectedNode()) {
        QS_ASSERT(selected->GetInfoNode(), kUnit);
        SelectNode(selected->GetInfoNode().get());
    }
}

void ProjectExplorer::TreeDblClick(IqsGenericTree* tree) {
    if (!tree) return;
    // Works on the tree's selected node; the event itself carries none.
    if (const IntfPtr<IqsGenericTreeNode> selected = tree->GetSelectedNode()) ExecuteDefaultAction(selected.get());
}

void ProjectExplorer::MiniToolClick(IqsGenericTreeNode* node) {
    if (!node) return;
    QS_ASSERT(node->GetInfoNode(), kUnit);
    SelectNode(node->GetInfoNode().get());
}

void ProjectExplorer::ExecuteDefaultAction(IqsGenericTreeNode* node) {
    QS_ASSERT(node, kUnit);
    const IntfPtr<IqsWriteableInfoNode> info = node->GetInfoNode();
    if (!info) return;
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = info->GetClass();
    QS_ASSERT(nodeClass, kUnit);
    const std::string id = nodeClass->GetDefaultAction();
    if (id.empty()) return;
    // The ID comes from the node set's DefaultAction and is first resolved here, so an ID without
    // a registered action does nothing on a double click and gives no message.
    const IntfPtr<IqsAction> action = ActionSystem().Find(id);
    if (!action) return;
    const IntfPtr<IqsActionHandler> handler = HandlerOfAction(action.get());
    if (!handler) return;
    const IntfPtr<IqsActionArgsEx> args = ActionArgsForNode(*node);
    bool disabled = false;
    // The handler can veto through the flag, which starts as false. Update and Execute get the
    // same arguments, so the check applies to the very node the action then runs for. A popup
    // click goes through ExecuteActionForTreeNode, which skips this step.
    handler->Update(action.get(), args.get(), disabled);
    if (!disabled) handler->Execute(action.get(), args.get());
}

bool ProjectExplorer::RunNamedAction(const std::string& name) {
    // When set, the function replaces the action system entirely; if it returns false, nothing
    // else is tried.
    if (executeAction) return executeAction(name);
    return ActionSystem().ExecuteByName(name, 0, nullptr, nullptr);
}

void ProjectExplorer::FollowInfoLink(const std::string& target) {
    const std::string scheme = SchemeOf(target);
    if (scheme == "action") {
        const size_t slash = target.rfind('/');
        const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
        if (!RunNamedAction(name))
            UIHost().MessageBox(DialogKind::Error, "Unable to execute action: " + name + ". Maybe an uregistered action.",
                                DialogButtons::Ok);
        return;
    }
    if (scheme == "file" || scheme.empty()) {
        const std::string file = scheme.empty() ? target : target.substr(target.find(':') + 1);
        LoadInfoHTML(file.rfind("//", 0) == 0 ? file.substr(2) : file);
        return;
    }
    // Other schemes go to the system shell. A failed start is shown to the user and not passed on
    // to the window's event code.
    try {
        ExecuteShellCommand(target, "", "", kSwShowNormal);
    } catch (const Exception& e) {
        UIHost().MessageBox(DialogKind::Error, e.what(), DialogButtons::Ok);
    }
}

}  // namespace vessaro
