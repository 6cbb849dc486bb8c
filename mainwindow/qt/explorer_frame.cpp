// The project explorer frame.

#include "mainwindow/qt/explorer_frame.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "foundation/base/errors.h"
#include "foundation/qt/guard.h"
#include "foundation/qt/qt_text.h"
#include "foundation/qt/readable_cells.h"
#include "foundation/qt/readable_colour.h"
#include "framework/actions/action_bars_builder.h"
#include "framework/actions/action_resource_images.h"
#include "framework/actions/actions_class_library.h"
#include "framework/application/manual_pages.h"
#include "framework/qt/image_list_pixmaps.h"
#include "mainwindow/explorer/simple_action_groups.h"
#include "mainwindow/qt/generic_tree_widget.h"
#include "mainwindow/qt/group_bar_tree.h"

namespace vessaro {

namespace {
// Shows the project explorer: trees and action groups on the left, and Info, Properties and Open
// Documents pages on the right. The frame is the view and ProjectExplorer the logic; Logic()
// creates the latter on first call, and until then tree signals are ignored. Small adapter classes
// give the logic its editor panel, header and documentation pane. Tree signals go to the logic,
// which calls back to show pages, forms and help. Menus and the node toolbar are first built as
// models and then drawn as Qt actions, and the documentation pane is fitted again after each new
// text or resize.
const char* const kGroupStyle =
    "QListWidget { color: white; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a6ea5, "
    "stop:1 #0a246a); }";

// The index of a named image of the program's 16 by 16 list; -1 without.
int ImageIndexByName(const std::string& name) {
    const IntfPtr<IqsQ4XImageList> list = FindSmallImageList();
    if (!list) return -1;
    // The plain name is tried first, then the one under "Explorer/": "Info", then "Explorer/Info".
    for (const std::string& path : {name, "Explorer/" + name})
        if (const IntfPtr<IqsQ4XImageListImage> image = list->FindImage(path)) return image->GetIndex();
    return -1;
}
}  // namespace

// The editor panel: the forms fill it, one at a time.
class TExplorerFrame::Panel final : public NodeEditorPanel {
public:
    explicit Panel(QWidget* widget) : widget_(widget) {
        auto* layout = new QVBoxLayout(widget_);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // The widget stays in place and only its repainting is switched, so forms can be exchanged
    // without the steps in between being seen.
    void SetPanelVisible(bool visible) override { widget_->setUpdatesEnabled(visible); }
    void PlaceForm(void* form) override {
        // The pointer travels as void*, so the caller must have converted it from a QWidget*; a
        // pointer to another base class would be misread here.
        auto* widget = static_cast<QWidget*>(form);
        // The form before hides; the controller lets it go.
        for (QWidget* child : widget_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child != widget) child->hide();
        widget->setParent(widget_);
        widget_->layout()->addWidget(widget);
        // setParent hides a widget, so it has to be shown again even if it was visible before.
        widget->show();
    }

private:
    QWidget* widget_;
};

class TExplorerFrame::HeaderView final : public NodeEditorHeader {
public:
    HeaderView(QLabel* caption, QLabel* image, const ImageListControl* images)
        : caption_(caption), image_(image), images_(images) {}
    void SetHeaderCaption(const std::string& caption) override { caption_->setText(Q(caption)); }
    void SetHeaderImageIndex(int index) override {
        // With no image list or a negative index the label is emptied, so the picture of the node
        // before does not remain.
        image_->setPixmap(images_ && index >= 0 ? PixmapOf(*images_, index) : QPixmap());
    }

private:
    QLabel* caption_;
    QLabel* image_;
    const ImageListControl* images_;
};

class TExplorerFrame::HtmlView final : public HtmlPane {
public:
    HtmlView(QTextBrowser* browser, std::function<void()> fit) : browser_(browser), fit_(std::move(fit)) {}
    void SetHtml(const std::string& html) override {
        browser_->setHtml(Q(html));
        // An enumeration's table bands its rows in light grey.
        MakeCellTextReadable(*browser_->document(), browser_->palette().color(QPalette::Text));
        // Last, because the fitting measures the finished document.
        fit_();
    }

private:
    QTextBrowser* browser_;
    std::function<void()> fit_;
};

// The editor above the documentation pane; the pane is fitted again
// whenever the height changes.
class TExplorerFrame::EditorSplitter final : public QSplitter {
public:
    explicit EditorSplitter(std::function<void()> fit) : QSplitter(Qt::Vertical), fit_(std::move(fit)) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        // The base class lays out the children first; the fitting then replaces those sizes. It
        // changes only the children's sizes, so it causes no further resize of the splitter
        // itself.
        QSplitter::resizeEvent(event);
        fit_();
    }

private:
    std::function<void()> fit_;
};

TExplorerFrame::TExplorerFrame(const ImageListControl* images, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), images_(images) {
    // Builds all the widgets but not the logic, which waits for the first call of Logic(). The
    // adapters near the end take the widgets' pointers and so must come after them.
    setObjectName(QStringLiteral("frmQ4RConfigEditor"));
    setChildrenCollapsible(false);

    outbar_ = new QToolBox;
    outbar_->setObjectName(QStringLiteral("outbar"));
    const auto makeTree = [this](const char* name) {
        auto* tree = new QTreeWidget;
        tree->setObjectName(QString::fromLatin1(name));
        tree->setHeaderHidden(true);
        // Makes the tree emit customContextMenuRequested, which HookTree connects to the popup
        // menu.
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        return tree;
    };
    trvProjectContents_ = makeTree("trvProjectContents");
    trvGlobal_ = makeTree("trvGlobal");
    outbar_->addItem(trvProjectContents_, QStringLiteral("Project"));
    outbar_->addItem(trvGlobal_, QStringLiteral("Global Configuration"));
    addWidget(outbar_);

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("PageControl1"));
    info_ = new QTextBrowser;
    info_->setObjectName(QStringLiteral("infoHTMLViewer"));
    // The browser must not follow links itself; clicks come out as anchorClicked and
    // InfoLinkClicked decides what to do with them.
    info_->setOpenLinks(false);
    info_->setOpenExternalLinks(false);
    connect(info_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { InfoLinkClicked(url); });

    properties_ = new QWidget;
    properties_->setObjectName(QStringLiteral("tshProperties"));
    auto* propertiesLayout = new QVBoxLayout(properties_);
    propertiesLayout->setContentsMargins(0, 0, 0, 0);
    propertiesLayout->setSpacing(0);
    auto* headerPanel = new QWidget;
    headerPanel->setObjectName(QStringLiteral("Panel3"));
    headerPanel->setAutoFillBackground(true);
    headerPanel->setStyleSheet(QStringLiteral("#Panel3 { background: #0a246a; } QLabel { color: white; }"));
    auto* headerLayout = new QHBoxLayout(headerPanel);
    headerLayout->setContentsMargins(6, 4, 6, 4);
    headerImage_ = new QLabel;
    headerImage_->setFixedSize(16, 16);
    header_ = new QLabel(QStringLiteral("Project Configuration"));
    header_->setObjectName(QStringLiteral("DCOutHeader1"));
    QFont bold = header_->font();
    bold.setBold(true);
    header_->setFont(bold);
    headerLayout->addWidget(headerImage_);
    headerLayout->addWidget(header_, 1);
    toolbar_ = new QToolBar;
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar_->setIconSize(QSize(16, 16));
    // The callback uses editorSplitter_ and help_, which are both set by the time a resize can
    // reach it.
    editorSplitter_ = new EditorSplitter([this] { FitDocumentationPane(); });
    editorSplitter_->setObjectName(QStringLiteral("DFSSplitter1"));
    editorSplitter_->setChildrenCollapsible(false);
    editorPanel_ = new QWidget;
    editorPanel_->setObjectName(QStringLiteral("pnlConfigEditor"));
    help_ = new QTextBrowser;
    help_->setObjectName(QStringLiteral("HTMLViewer"));
    help_->setOpenLinks(false);
    editorSplitter_->addWidget(editorPanel_);
    editorSplitter_->addWidget(help_);
    // Extra height goes to the editor; the pane gets what its text needs.
    editorSplitter_->setStretchFactor(0, 1);
    editorSplitter_->setStretchFactor(1, 0);
    // Stays hidden until FitDocumentationPane finds text in it.
    help_->hide();
    propertiesLayout->addWidget(headerPanel);
    propertiesLayout->addWidget(toolbar_);
    propertiesLayout->addWidget(editorSplitter_, 1);

    documents_ = new QWidget;
    documents_->setObjectName(QStringLiteral("tshOpenDocuments"));
    documentsLayout_ = new QVBoxLayout(documents_);
    documentsLayout_->setContentsMargins(0, 0, 0, 0);
    pages_->addTab(info_, QStringLiteral("Info"));
    pages_->addTab(properties_, QStringLiteral("Properties"));
    pages_->addTab(documents_, QStringLiteral("Open Documents"));
    // Without this the first tab, Info, would be the one shown at the start.
    pages_->setCurrentWidget(properties_);
    addWidget(pages_);

    // What F1 opens in each part (the Properties page by its node), and
    // what the Help button's What's This says of it.
    info_->setProperty(kManualPageProperty, QString::fromLatin1(kManualContentsPage));
    trvProjectContents_->setProperty(kManualPageProperty, QString::fromLatin1(kManualProjectsPage));
    trvGlobal_->setProperty(kManualPageProperty, QString::fromLatin1(kManualSettingsPage));
    trvProjectContents_->setWhatsThis(QStringLiteral(
        "The project: its source directories and units, topic and category files, and its outputs. Select a node "
        "to edit it on the Properties page; right-click it for its commands."));
    trvGlobal_->setWhatsThis(QStringLiteral(
        "The settings of the program for every project: folders, help compilers, editors, templates and database "
        "drivers."));
    info_->setWhatsThis(QStringLiteral("The welcome page, with links to the first steps and the manual."));
    properties_->setWhatsThis(QStringLiteral(
        "The selected node's editor, its commands on the toolbar above it and the description of the focused item "
        "below it. F1 opens the help of the focused item."));
    documents_->setWhatsThis(QStringLiteral("The open documents, one tab each; Ctrl+S saves the one shown."));
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    setSizes({240, 660});

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    // The node toolbar's model starts out invisible, and DrawNodeToolbar follows its state.
    toolbarModel_.SetVisible(false);
    panel_ = std::make_unique<Panel>(editorPanel_);
    headerView_ = std::make_unique<HeaderView>(header_, headerImage_, images_);
    helpView_ = std::make_unique<HtmlView>(help_, [this] { FitDocumentationPane(); });
    HookTree(trvProjectContents_, ExplorerTree::Project);
    HookTree(trvGlobal_, ExplorerTree::Global);
}

TExplorerFrame::~TExplorerFrame() {
    // The editors go before the panel that shows them.
    logic_.reset();
    toolbar_->clear();
}

// Returns the logic, creating it on first use. While its constructor runs, logic_ is still null,
// so tree signals raised in that time are dropped by the handlers' checks.
ProjectExplorer& TExplorerFrame::Logic() {
    if (!logic_) {
        ProjectExplorerView& view = *this;
        logic_ = std::make_unique<ProjectExplorer>(view);
        // Makes the explorer reachable program-wide through a plain pointer; logic_ remains the
        // owner.
        TheConfigEditor() = logic_.get();
        // A runner given before the logic existed is handed over now.
        if (runner_) logic_->executeAction = runner_;
        // The page images, once the application's image lists exist.
        const char* const names[] = {"Info", "Properties", "Documents"};
        for (int i = 0; i < 3; ++i)
            if (const int index = ImageIndexByName(names[i]); images_ && index >= 0)
                pages_->setTabIcon(i, QIcon(PixmapOf(*images_, index)));
    }
    return *logic_;
}

void TExplorerFrame::SetImages(const ImageListControl* images) {
    images_ = images;
    // The header keeps the list it was made with, so it is made anew. A reference obtained earlier
    // from EditorHeader() is no longer valid after this. The list itself is not owned and must
    // outlive its use here.
    headerView_ = std::make_unique<HeaderView>(header_, headerImage_, images_);
}

void TExplorerFrame::SetActionRunner(std::function<bool(const std::string& name)> runner) {
    // Kept even without a logic, so this may be called before or after the first Logic().
    runner_ = std::move(runner);
    if (logic_) logic_->executeAction = runner_;
}

void TExplorerFrame::LoadInfoHTML(const std::string& fileName) {
    // Uses the logic if there is one, but does not create it just to show a page; without it the
    // file is loaded directly.
    if (logic_) {
        logic_->LoadInfoHTML(fileName);
        return;
    }
    Guarded([&] { LoadInfoFile(fileName); });
}

QWidget* TExplorerFrame::CurrentPage() const { return pages_->currentWidget(); }

std::string TExplorerFrame::ManualPageOfSelectedNode() {
    // With no logic, no selected node or a node without a place in a tree, the answer is the
    // contents page.
    IqsWriteableInfoNode* node = logic_ ? logic_->GetCurrentNode() : nullptr;
    const IntfPtr<IqsGenericTreeNode> visual = node ? node->GetTreeNode() : nullptr;
    if (!visual) return kManualContentsPage;
    // The node's tree decides: the global tree leads to the settings page, any other tree to the
    // projects page.
    return visual->GetTree() == logic_->GlobalTree().get() ? kManualSettingsPage : kManualProjectsPage;
}

void TExplorerFrame::DockWindow(QWidget* window) {
    // A window that is already docked is left alone, so repeated calls do no harm.
    if (!window || window->parentWidget() == documents_) return;
    window->setParent(documents_);
    documentsLayout_->addWidget(window);
    // setParent has hidden the window, so it must be shown explicitly.
    window->show();
}

// ---- The trees ----

void TExplorerFrame::HookTree(QTreeWidget* tree, ExplorerTree which) {
    connect(tree, &QTreeWidget::currentItemChanged, this, [this, tree](QTreeWidgetItem* current, QTreeWidgetItem*) {
        if (!logic_) return;
        Guarded([&] {
            auto* item = dynamic_cast<GenericTreeWidgetItem*>(current);
            // The last argument is true when nothing is current or the item carries a node, and
            // false for an item without a node. The logic can thus tell an emptied selection from
            // an item that stands for nothing, though both pass a null node.
            logic_->TreeChange(TreeOf(tree), item ? item->node.get() : nullptr, !current || (item && item->node));
        });
    });
    // A click on the item that is already current changes nothing and so emits no
    // currentItemChanged; the click is therefore reported separately.
    connect(tree, &QTreeWidget::itemClicked, this, [this, tree](QTreeWidgetItem*, int) {
        if (logic_) Guarded([&] { logic_->TreeClick(TreeOf(tree)); });
    });
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this, tree](QTreeWidgetItem*, int) {
        if (logic_) Guarded([&] { logic_->TreeDblClick(TreeOf(tree)); });
    });
    connect(tree, &QTreeWidget::customContextMenuRequested, this,
            [this, tree](const QPoint& position) { OpenPopupMenu(tree, position); });
    (void)which;
}

// Finds the logic's tree that is drawn in the given widget, or nullptr when there is no logic yet
// or neither tree uses it. The result is a plain pointer, and the logic keeps the tree alive.
IqsGenericTree* TExplorerFrame::TreeOf(QTreeWidget* tree) const {
    if (!logic_) return nullptr;
    for (const IntfPtr<IqsGenericTree>& candidate : {logic_->ProjectTree(), logic_->GlobalTree()})
        if (candidate && candidate->GetControl() == tree) return candidate.get();
    return nullptr;
}

void TExplorerFrame::OpenPopupMenu(QTreeWidget* tree, const QPoint& position) {
    // A right click selects first, so the menu is the node's under the mouse.
    if (QTreeWidgetItem* item = tree->itemAt(position)) tree->setCurrentItem(item);
    PreparePopup(tree);
    // The position comes in the viewport's coordinates, not the tree widget's, so it is mapped
    // from the viewport.
    popup_->popup(tree->viewport()->mapToGlobal(position));
}

void TExplorerFrame::PreparePopup(QTreeWidget* tree) {
    // The old entries go even when there is no logic to supply new ones.
    popup_->clear();
    if (!logic_) return;
    Guarded([&] {
        // Tells the model which tree the menu is for, so it must be set before the menu is
        // prepared.
        popupModel_.popupComponent = tree;
        PreparePopupMenuForTrees(popupModel_, logic_->NodeTrees().get());
    });
    for (size_t i = 0; i < popupModel_.items.size(); ++i) {
        const PopupMenuItem& item = popupModel_.items[i];
        // An item without an action stands for a separator.
        if (!item.action) {
            popup_->addSeparator();
            continue;
        }
        QAction* action = popup_->addAction(Q(item.caption));
        action->setStatusTip(Q(item.hint));
        action->setToolTip(Q(item.hint));
        if (images_ && item.imageIndex >= 0) action->setIcon(QIcon(PixmapOf(*images_, item.imageIndex)));
        // The index is captured and not the item's address, because the model can be refilled and
        // its items moved. The size is checked again at the click for the same reason.
        connect(action, &QAction::triggered, this, [this, i] {
            Guarded([&] {
                if (i < popupModel_.items.size()) PopupMenuOnClickHandler().ItemClick(popupModel_.items[i]);
            });
        });
    }
}

// ---- ProjectExplorerView ----

IntfPtr<IqsGenericTree> TExplorerFrame::NewTree(ExplorerTree) {
    // Both kinds of tree are made alike; TreeControl tells which widget belongs to which. A tree
    // gets the image list set at this moment.
    return IntfPtr<IqsGenericTree>(new TqsGenericTree_TreeWidget(images_));
}

void* TExplorerFrame::TreeControl(ExplorerTree which) {
    // Both branches are QTreeWidget pointers, so whoever receives the void* must cast it back to
    // exactly that type.
    return which == ExplorerTree::Project ? trvProjectContents_ : trvGlobal_;
}

void TExplorerFrame::AddSimpleActionGroups() {
    for (const SimpleActionGroup& group : SimpleActionGroups()) {
        auto* list = new QListWidget;
        list->setObjectName(Q(group.caption));
        list->setStyleSheet(QString::fromLatin1(kGroupStyle));
        for (const SimpleActionItem& action : group.items) {
            auto* item = new QListWidgetItem(Q(action.caption), list);
            // The sequence number travels with the item and is read back at the click, so neither
            // the row nor the caption matters for what is run.
            item->setData(Qt::UserRole, action.sequenceNumber);
        }
        const int index = outbar_->addItem(list, Q(group.caption));
        outbar_->setItemToolTip(index, Q(group.hint));
        connect(list, &QListWidget::itemClicked, this, [](QListWidgetItem* item) {
            Guarded([&] { RunSimpleAction(item->data(Qt::UserRole).toInt()); });
        });
    }
}

void TExplorerFrame::AddMiniToolGroups(IqsGenericTrees* miniToolTrees) {
    // Without schemas there are no groups to add.
    if (!MiniToolTreeSchemas()) return;
    FillGroupBarWithMiniTools(
        MiniToolTreeSchemas().get(), miniToolTrees, outbar_,
        [this](QListWidget& list) {
            // Connects the click of a list handed over by the filling function. Items that are not
            // group-bar items, and clicks before the logic exists, are ignored.
            connect(&list, &QListWidget::itemClicked, this, [this](QListWidgetItem* clicked) {
                auto* item = dynamic_cast<GroupBarListItem*>(clicked);
                if (item && logic_) Guarded([&] { logic_->MiniToolClick(item->node.get()); });
            });
        },
        images_);
}

void TExplorerFrame::ShowPage(ExplorerPage page) {
    switch (page) {
        case ExplorerPage::Info:
            pages_->setCurrentWidget(info_);
            break;
        case ExplorerPage::Properties:
            pages_->setCurrentWidget(properties_);
            break;
        case ExplorerPage::OpenDocuments:
            pages_->setCurrentWidget(documents_);
            break;
    }
}

ExplorerPage TExplorerFrame::ActivePage() {
    if (pages_->currentWidget() == info_) return ExplorerPage::Info;
    if (pages_->currentWidget() == documents_) return ExplorerPage::OpenDocuments;
    // Properties is also the answer when the current page is none of the known ones.
    return ExplorerPage::Properties;
}

void TExplorerFrame::ActivateProjectGroup() { outbar_->setCurrentWidget(trvProjectContents_); }

// Shows a local page on the Info tab. A missing file is reported as text on the page, while one
// that exists but is a folder or cannot be opened raises an exception.
void TExplorerFrame::LoadInfoFile(const std::string& fileName) {
    const QString file = Q(fileName);
    if (!QFileInfo::exists(file)) {
        // A page beside the program that is not there is said on the page.
        info_->setPlainText(QStringLiteral("The page %1 was not found.").arg(file));
        return;
    }
    QFile page(file);
    if (!QFileInfo(file).isFile() || !page.open(QIODevice::ReadOnly))
        throw Exception("Cannot open file " + fileName + ": " + page.errorString().toStdString());
    // Links take the palette's link colour, a light variant of it on a
    // dark base (the default link blue is near-unreadable there).
    const QPalette& colours = info_->palette();
    // Must be set before the page is loaded, because a default style sheet applies only to HTML
    // parsed after it.
    info_->document()->setDefaultStyleSheet(
        QStringLiteral("a { color: %1; }")
            .arg(ReadableOn(colours.color(QPalette::Link), colours.color(QPalette::Base)).name()));
    // Lets the page name its images relative to its own folder.
    info_->setSearchPaths({QFileInfo(file).absolutePath()});
    // Sets the page as source rather than as text, so that InfoLinkClicked can resolve relative
    // links against it.
    info_->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

NodeEditorPanel& TExplorerFrame::EditorPanel() { return *panel_; }

NodeEditorHeader& TExplorerFrame::EditorHeader() { return *headerView_; }

IntfPtr<IqsActionbarBuilder> TExplorerFrame::ToolbarBuilder() {
    // The toolbar model is drawn again after every build.
    class Builder final : public TInterfacedObject, public virtual IqsActionbarBuilder {
    public:
        // Holds the frame by reference, so a builder must not be used after the frame is gone.
        explicit Builder(TExplorerFrame& frame) : frame_(frame) {}
        void Build(IqsActionbar* actionbar) override {
            // The model is filled first and then drawn; drawing before would show the commands of
            // the previous build.
            MakeInterface<TqsToolbar97ActionBarBuilder>(&frame_.toolbarModel_, nullptr)->Build(actionbar);
            frame_.DrawNodeToolbar();
        }

    private:
        TExplorerFrame& frame_;
    };
    return IntfPtr<IqsActionbarBuilder>(new Builder(*this));
}

void TExplorerFrame::DrawNodeToolbar() {
    toolbar_->clear();
    // An empty toolbar is hidden too, so that no blank strip remains above the editor.
    toolbar_->setVisible(toolbarModel_.GetVisible() && toolbarModel_.ControlCount() > 0);
    for (int i = 0; i < toolbarModel_.ControlCount(); ++i) {
        Toolbar97Control& control = toolbarModel_.Control(i);
        if (dynamic_cast<ToolbarSep97*>(&control)) {
            toolbar_->addSeparator();
            continue;
        }
        // The cast is unchecked: a control in the model that is not a separator has to be a
        // ToolbarButton97.
        auto& button = static_cast<ToolbarButton97&>(control);
        TAction* action = button.GetAction();
        QAction* q = toolbar_->addAction(Q(button.GetCaption()));
        q->setToolTip(Q(button.GetHint()));
        q->setEnabled(button.GetEnabled());
        if (images_ && button.GetImageIndex() >= 0) q->setIcon(QIcon(PixmapOf(*images_, button.GetImageIndex())));
        // The action is captured as a plain pointer, so it must live as long as its button can be
        // clicked. A button without an action does nothing.
        connect(q, &QAction::triggered, this, [action] {
            if (action) Guarded([&] { action->Execute(); });
        });
    }
}

HtmlPane& TExplorerFrame::DocumentationPane() { return *helpView_; }

void TExplorerFrame::FitDocumentationPane() {
    // An empty pane is hidden, so the editor has the whole height; one with
    // text is as high as its text, up to two fifths of the height.
    const bool hasText = !help_->toPlainText().trimmed().isEmpty();
    help_->setVisible(hasText);
    // The handle's width is taken off, as setSizes divides only the space left for the two parts.
    const int total = editorSplitter_->height() - editorSplitter_->handleWidth();
    // Before the splitter has a height there is nothing to divide; its resize event calls this
    // again later.
    if (!hasText || total <= 0) return;
    // Measured on a copy: the pane lays out its own document.
    const std::unique_ptr<QTextDocument> probe(help_->document()->clone());
    const int frame = 2 * help_->frameWidth();
    // At least 1, because a negative text width would turn wrapping off and give the height of
    // unwrapped lines.
    probe->setTextWidth(std::max(editorSplitter_->width() - frame, 1));
    // Rounded up, so a fraction of a pixel does not cut off the last line or bring up a scroll
    // bar.
    const int wanted = static_cast<int>(std::ceil(probe->size().height())) + frame;
    // With a total of 500 the limit is 200: text that needs 120 gives sizes 380 and 120, text that
    // needs 300 gives 300 and 200 and is scrolled.
    const int height = std::min(wanted, total * 2 / 5);
    editorSplitter_->setSizes({total - height, height});
    // A new text is read from its start, wherever the one before was scrolled to.
    help_->verticalScrollBar()->setValue(0);
}

void TExplorerFrame::InfoLinkClicked(const QUrl& url) {
    const std::string target = url.toString().toStdString();
    Guarded([&] {
        // A relative, non-empty link without a colon counts as a file beside the page: on
        // /docs/info.html the link steps.html becomes /docs/steps.html. Links with a scheme or
        // another colon are passed on unchanged below.
        if (url.isRelative() && !target.empty() && target.find(':') == std::string::npos) {
            // A page beside the shown one.
            const QUrl resolved = info_->source().resolved(url);
            // Goes through Logic() and not logic_, so a click on a link creates the explorer if it
            // does not exist yet.
            Logic().FollowInfoLink(resolved.toLocalFile().toStdString());
            return;
        }
        Logic().FollowInfoLink(target);
    });
}

}  // namespace vessaro
