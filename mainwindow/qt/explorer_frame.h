#pragma once
// The project explorer frame that fills the main window's work area: on
// the left a group bar with "Project" (the project tree), "Global
// Configuration" (the global tree), the simple-action groups and the mini
// tools; on the right the pages "Info" (the welcome page, whose links run
// actions), "Properties" (header, node toolbar, the node's editor and the
// documentation viewer) and "Open Documents" (the editors' view
// containers). Its logic is ProjectExplorer's; this frame draws it.

#include <QSplitter>
#include <functional>
#include <memory>
#include <string>

#include "framework/actions/action_bars_toolbar97.h"
#include "framework/images/image_list_control.h"
#include "mainwindow/explorer/popup_menus.h"
#include "mainwindow/explorer/project_explorer.h"

class QLabel;
class QListWidget;
class QMenu;
class QTabWidget;
class QTextBrowser;
class QToolBar;
class QToolBox;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace vessaro {

class TExplorerFrame final : public QSplitter, private ProjectExplorerView {
public:
    // images: the 16 by 16 pictures of nodes, actions and pages (may be nil).
    explicit TExplorerFrame(const ImageListControl* images = nullptr, QWidget* parent = nullptr);
    ~TExplorerFrame() override;

    // The pictures of nodes, actions and pages; before the trees are made.
    void SetImages(const ImageListControl* images);
    // Made on first use: it needs the application object.
    ProjectExplorer& Logic();
    bool HasLogic() const { return static_cast<bool>(logic_); }

    // Runs the command a link "action:/Name" names; true when it ran.
    // Unset, the application's action system runs it.
    void SetActionRunner(std::function<bool(const std::string& name)> runner);

    void LoadInfoHTML(const std::string& fileName);
    void ShowInfoPage() { ShowPage(ExplorerPage::Info); }
    void ShowPropertiesPage() { ShowPage(ExplorerPage::Properties); }
    void ShowOpenDocumentsPage() { ShowPage(ExplorerPage::OpenDocuments); }
    // Puts the window into the Open Documents page (once).
    void DockWindow(QWidget* window);

    // What tests and the screenshots reach.
    QToolBox* GroupBar() const { return outbar_; }
    QTreeWidget* ProjectTreeWidget() const { return trvProjectContents_; }
    QTreeWidget* GlobalTreeWidget() const { return trvGlobal_; }
    QTabWidget* Pages() const { return pages_; }
    QWidget* CurrentPage() const;
    // The manual page of the selected node: the projects page for a node of
    // the project tree, the settings page for one of the global tree, the
    // contents without a node.
    std::string ManualPageOfSelectedNode();
    QTextBrowser* InfoPage() const { return info_; }
    QWidget* PropertiesPage() const { return properties_; }
    QWidget* OpenDocumentsPage() const { return documents_; }
    QLabel* Header() const { return header_; }
    QLabel* HeaderImage() const { return headerImage_; }
    QToolBar* NodeToolbar() const { return toolbar_; }
    QWidget* EditorPanelWidget() const { return editorPanel_; }
    QTextBrowser* DocumentationViewer() const { return help_; }
    QMenu* PopupMenu() const { return popup_; }
    // Opens the popup menu for the tree at the position (the tree's
    // viewport coordinates); the item there is selected first.
    void OpenPopupMenu(QTreeWidget* tree, const QPoint& position);

private:
    class Panel;
    class HeaderView;
    class HtmlView;
    class EditorSplitter;

    // ProjectExplorerView
    IntfPtr<IqsGenericTree> NewTree(ExplorerTree which) override;
    void* TreeControl(ExplorerTree which) override;
    void AddSimpleActionGroups() override;
    void AddMiniToolGroups(IqsGenericTrees* miniToolTrees) override;
    void ShowPage(ExplorerPage page) override;
    ExplorerPage ActivePage() override;
    void ActivateProjectGroup() override;
    void LoadInfoFile(const std::string& fileName) override;
    NodeEditorPanel& EditorPanel() override;
    NodeEditorHeader& EditorHeader() override;
    IntfPtr<IqsActionbarBuilder> ToolbarBuilder() override;
    HtmlPane& DocumentationPane() override;

    void HookTree(QTreeWidget* tree, ExplorerTree which);
    IqsGenericTree* TreeOf(QTreeWidget* tree) const;
    void PreparePopup(QTreeWidget* tree);
    void DrawNodeToolbar();
    void FitDocumentationPane();
    void InfoLinkClicked(const QUrl& url);

    const ImageListControl* images_;
    QToolBox* outbar_;
    QTreeWidget* trvProjectContents_;
    QTreeWidget* trvGlobal_;
    QTabWidget* pages_;
    QTextBrowser* info_;
    QWidget* properties_;
    QLabel* header_;
    QLabel* headerImage_;
    QToolBar* toolbar_;
    QSplitter* editorSplitter_;
    QWidget* editorPanel_;
    QTextBrowser* help_;
    QWidget* documents_;
    QVBoxLayout* documentsLayout_;
    QMenu* popup_;
    PopupMenuModel popupModel_;
    TqsToolbar97 toolbarModel_;
    std::unique_ptr<Panel> panel_;
    std::unique_ptr<HeaderView> headerView_;
    std::unique_ptr<HtmlView> helpView_;
    std::function<bool(const std::string& name)> runner_;
    std::unique_ptr<ProjectExplorer> logic_;
};

}  // namespace vessaro
