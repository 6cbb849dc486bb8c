#pragma once
// The project explorer's logic without a window: the project tree and the
// global-configuration tree on the window's tree controls, the simple-action
// and mini-tool groups beside them, the selection handed to the node-editor
// controller, the default action of a double click, going to a project node
// by class ID, the Info page's links and the active view container. The Qt
// frame (mainwindow/qt/explorer_frame.h) is its view.

#include <functional>
#include <string>

#include "framework/actions/generic_trees.h"
#include "framework/application/document_interfaces.h"
#include "mainwindow/explorer/node_editor_controller.h"

namespace vessaro {

enum class ExplorerPage { Info, Properties, OpenDocuments };
enum class ExplorerTree { Project, Global };

// Where the explorer's documentation pages are drawn.
class HtmlPane {
public:
    virtual ~HtmlPane() = default;
    virtual void SetHtml(const std::string& html) = 0;
};

// What the explorer needs of its window.
class ProjectExplorerView {
public:
    virtual ~ProjectExplorerView() = default;
    // A new generic tree for that tree's control, not attached yet, and the
    // control to attach it to.
    virtual IntfPtr<IqsGenericTree> NewTree(ExplorerTree which) = 0;
    virtual void* TreeControl(ExplorerTree which) = 0;
    // One group per sub-category of "SimpleActions" (SimpleActionGroups).
    virtual void AddSimpleActionGroups() = 0;
    // One group per mini-tool tree definition, each tree added to the list
    // (not built); a click on an item goes to MiniToolClick.
    virtual void AddMiniToolGroups(IqsGenericTrees* miniToolTrees) = 0;
    virtual void ShowPage(ExplorerPage page) = 0;
    virtual ExplorerPage ActivePage() = 0;
    virtual void ActivateProjectGroup() = 0;
    // Shows the HTML file on the Info page (a missing one is said there);
    // raises Exception when it cannot read it.
    virtual void LoadInfoFile(const std::string& fileName) = 0;
    virtual NodeEditorPanel& EditorPanel() = 0;
    virtual NodeEditorHeader& EditorHeader() = 0;
    // Fills the node toolbar above the editor.
    virtual IntfPtr<IqsActionbarBuilder> ToolbarBuilder() = 0;
    // The documentation viewer's pane below the editor.
    virtual HtmlPane& DocumentationPane() = 0;
};

class ProjectExplorer {
public:
    // Makes the documentation viewer (then the program's) and the
    // controller; the application object must exist.
    explicit ProjectExplorer(ProjectExplorerView& view);
    // Releases the editors and the controller, then detaches the trees.
    ~ProjectExplorer();
    ProjectExplorer(const ProjectExplorer&) = delete;
    ProjectExplorer& operator=(const ProjectExplorer&) = delete;

    // A file that cannot be shown gives "Unable to load html file: ..." and
    // leaves the page as it was.
    void LoadInfoHTML(const std::string& fileName);
    // Builds the trees and groups once, with the project as the project
    // tree's root context.
    void Initialize(IntfPtr<IInterface> project);
    // Rebuilds the project tree for the project; the trees must exist.
    void SetProject(IntfPtr<IInterface> project);
    IntfPtr<IInterface> Project() const { return project_; }
    // Selects nothing, then clears the project tree.
    void CloseProject();
    // True when the current editor saved a change.
    bool SaveCurrentEditor();
    void ShowInfoPage() { view_.ShowPage(ExplorerPage::Info); }
    void ShowPropertiesPage() { view_.ShowPage(ExplorerPage::Properties); }
    void ShowOpenDocumentsPage() { view_.ShowPage(ExplorerPage::OpenDocuments); }
    // The one view container while Open Documents shows; nil otherwise.
    IntfPtr<IqsViewContainer> GetActiveViewContainer();
    // The info node of the project tree's selected node; nil for none.
    IntfPtr<IqsWriteableInfoNode> GetSelectedProjectInfoNode();
    // Selects the first project-tree node of that class (depth first) and
    // shows the Properties page; the editor is current when this returns.
    void GotoProjectNode(const std::string& classID);
    IqsWriteableInfoNode* GetCurrentNode() const { return current_; }
    // Shows the node's documentation and editor; nil empties the page.
    void SelectNode(IqsWriteableInfoNode* node);

    // The trees' events, as the window reports them. A change to a control
    // node without generic node passes carriesNode false.
    void TreeChange(IqsGenericTree* tree, IqsGenericTreeNode* node, bool carriesNode = true);
    void TreeClick(IqsGenericTree* tree);
    void TreeDblClick(IqsGenericTree* tree);
    void MiniToolClick(IqsGenericTreeNode* node);
    // Runs the node class's DefaultAction when its handler leaves it enabled.
    void ExecuteDefaultAction(IqsGenericTreeNode* node);
    // An Info-page link: "action:" runs the action named after the last
    // "/"; a local file shows on the Info page; anything else opens in the
    // user's browser.
    void FollowInfoLink(const std::string& target);

    // Runs a named action; true when it ran. The action system's
    // ExecuteByName unless set.
    std::function<bool(const std::string& name)> executeAction;

    IntfPtr<IqsGenericTree> ProjectTree() const { return projectTree_; }
    IntfPtr<IqsGenericTree> GlobalTree() const { return globalTree_; }
    IntfPtr<IqsGenericTrees> NodeTrees() const { return nodeTrees_; }
    IntfPtr<IqsGenericTrees> MiniToolTrees() const { return miniToolTrees_; }
    TQ4RInfoNodeEditorController& Controller() const { return *controller_; }

private:
    void BuildTrees(IntfPtr<IInterface> project);
    IntfPtr<IqsGenericTree> MakeTree(ExplorerTree which, const std::string& schema, const std::string& caption);
    void BuildGenericTree(IqsGenericTree* tree);
    void SetProjectRoot(IntfPtr<IInterface> project);
    IntfPtr<IqsGenericTreeNode> FindProjectTreeNode(const std::string& classID);
    bool RunNamedAction(const std::string& name);

    ProjectExplorerView& view_;
    IntfPtr<IqsGenericTrees> nodeTrees_;
    IntfPtr<IqsGenericTree> projectTree_;
    IntfPtr<IqsGenericTree> globalTree_;
    IntfPtr<IqsInfoNodeSystem> system_;
    IntfPtr<IqsGenericTrees> miniToolTrees_;
    IntfPtr<TQ4RInfoNodeEditorController> controller_;
    IntfPtr<IQ4XGUIItemDocumentationViewer> documentation_;
    // Not counted: the tree holds it.
    IqsWriteableInfoNode* current_ = nullptr;
    IntfPtr<IInterface> project_;
};

// The program's explorer while one exists; the action-args factory and
// "GotoProjectNode" reach it here.
ProjectExplorer*& TheConfigEditor();

}  // namespace vessaro
