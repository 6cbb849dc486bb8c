// The debug viewers' windows.

#include "framework/qt/debug_viewer_windows.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/qt/guard.h"
#include "foundation/qt/qt_text.h"
#include "foundation/qt/small_pictures.h"
#include "framework/application/action_browser.h"
#include "framework/application/components_viewer.h"
#include "framework/application/image_list_browser.h"
#include "framework/qt/image_list_pixmaps.h"

namespace vessaro {

namespace {

QIcon Picture(const QColor& fill, const QString& letter) {
    QPixmap pixmap = BlankSmallPicture();
    QPainter p(&pixmap);
    DrawDisc(p, fill);
    DrawLetter(p, letter, Qt::white);
    // Painting has to end before the pixmap is copied into the icon.
    p.end();
    return QIcon(pixmap);
}

QIcon FolderPicture() { return Picture(QColor(0xD8, 0xA0, 0x20), QStringLiteral("F")); }
QIcon ComponentPicture() { return Picture(QColor(0x30, 0x70, 0xC0), QStringLiteral("C")); }
QIcon ListPicture() { return Picture(QColor(0x40, 0x90, 0x50), QStringLiteral("L")); }

// The path of a node: the names from the top node down, joined by "/".
std::string PathOf(const QTreeWidgetItem* item) {
    std::string path;
    // Climbs from the node to the top and puts each name in front: "b" under "a" gives first "b",
    // then "a/b". The slash is added only when something already follows, so the path never gains
    // one at its end.
    for (; item; item = item->parent())
        path = item->text(TComponentsViewerDialog::colName).toStdString() + (path.empty() ? "" : "/" + path);
    return path;
}

// Adds the node and then, by calling itself, everything below it. A null parent makes it a
// top-level item of the tree. Component nodes get a check box, category nodes do not.
void AddNode(QTreeWidgetItem* parent, QTreeWidget* tree, const ComponentsViewerNode& node) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(TComponentsViewerDialog::colName, Q(node.name));
    item->setText(TComponentsViewerDialog::colSummary, Q(node.summary));
    item->setText(TComponentsViewerDialog::colDesc, Q(node.description));
    item->setIcon(TComponentsViewerDialog::colName, node.isCategory ? FolderPicture() : ComponentPicture());
    if (!node.isCategory) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // This raises the tree's itemChanged, which the dialog takes for a click by the user.
        // Callers must therefore block the tree's signals while they add nodes.
        item->setCheckState(TComponentsViewerDialog::colActive, node.active ? Qt::Checked : Qt::Unchecked);
    }
    for (const ComponentsViewerNode& child : node.children) AddNode(item, tree, child);
}

// Holds the one action browser of the program. The window deletes itself when closed, and the
// QPointer then turns null by itself, so the next request builds a new window. The two functions
// below do the same for their windows.
QPointer<TActionBrowserWindow>& ActionBrowser() {
    static QPointer<TActionBrowserWindow> window;
    return window;
}

QPointer<TImageListViewerWindow>& ImageListViewer() {
    static QPointer<TImageListViewerWindow> window;
    return window;
}

QPointer<TImageListBrowserWindow>& ImageListBrowser() {
    static QPointer<TImageListBrowserWindow> window;
    return window;
}

void ShowRestored(QWidget* window) {
    // A plain show() would leave a minimized window minimized, so it is restored first.
    if (window->isMinimized()) window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

// The registry is kept by reference and must outlive the dialog. The tree stays empty until Fill
// is called.
TComponentsViewerDialog::TComponentsViewerDialog(IQ4XApplication& registry, QWidget* parent)
    : QDialog(parent), registry_(registry), tree_(new QTreeWidget(this)) {
    setWindowTitle(QStringLiteral("Q4XComponentsViewer"));
    resize(662, 431);
    tree_->setObjectName(QStringLiteral("treeview"));
    tree_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Active"), QStringLiteral("Summary"),
                            QStringLiteral("Description")});
    tree_->setColumnWidth(colName, 198);
    tree_->setColumnWidth(colActive, 50);
    tree_->setColumnWidth(colSummary, 259);
    tree_->setColumnWidth(colDesc, 145);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_);
    // itemChanged reports changes in every column, so the column is checked before the change
    // counts as a switch of the component.
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == colActive) ActiveToggled(item);
    });
}

void TComponentsViewerDialog::Fill() {
    // Without the blocker, each box that AddNode ticks or clears would reach ActiveToggled and
    // switch the component it is only meant to show. Updates are off meanwhile so that the tree is
    // not repainted for each node.
    const QSignalBlocker blocker(tree_);
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    for (const ComponentsViewerNode& node : ComponentsTree(registry_)) AddNode(nullptr, tree_, node);
    tree_->setUpdatesEnabled(true);
}

void TComponentsViewerDialog::ActiveToggled(QTreeWidgetItem* item) {
    const bool checked = item->checkState(colActive) == Qt::Checked;
    // Qt has already changed the box when this runs, so the state before the click is the opposite
    // of what it shows now. That is the value to fall back on: ticking a box gives checked = true
    // and active = false, and if the switch throws, the box is cleared again.
    bool active = !checked;
    Guarded([&] {
        // Whatever happens, the box shows whether the component has an instance.
        struct Restore {
            QTreeWidget* tree;
            QTreeWidgetItem* item;
            bool& active;
            ~Restore() {
                // Setting the box raises itemChanged once more; the blocker keeps that from
                // starting a second toggle.
                const QSignalBlocker blocker(tree);
                item->setCheckState(colActive, active ? Qt::Checked : Qt::Unchecked);
            }
        } restore{tree_, item, active};
        // The assignment happens only if the call returns, so an exception leaves the fallback in
        // place. Restore refers to this variable and runs as the lambda is left, so the box
        // follows the returned state, even where that differs from what the user asked for.
        active = ToggleComponentActive(registry_, PathOf(item), checked);
    });
}

TActionBrowserWindow::TActionBrowserWindow(QWidget* parent) : QWidget(parent), grid_(new QTreeWidget(this)) {
    setWindowTitle(QStringLiteral("frmActionBrowser"));
    // Closing deletes the window, which resets the shared pointer behind ActionBrowser() and
    // OpenActionBrowser().
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 360);
    grid_->setObjectName(QStringLiteral("dsetAction"));
    grid_->setRootIsDecorated(false);
    grid_->setHeaderLabels({QStringLiteral("RecId"), QStringLiteral("Image"), QStringLiteral("ID"),
                            QStringLiteral("ShortCaption"), QStringLiteral("LongCaption"), QStringLiteral("Hint"),
                            QStringLiteral("Name"), QStringLiteral("HasHandler")});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
}

void TActionBrowserWindow::Fill(IqsQ4XApplication& application) {
    // Rows and images are fetched before the grid is cleared, so an exception in either call
    // leaves the old rows standing.
    const std::vector<ActionBrowserRow> rows = ActionBrowserRows(application);
    ImageListControl* images = ActionBrowserImages(application);
    grid_->setUpdatesEnabled(false);
    grid_->clear();
    int recId = 0;
    for (const ActionBrowserRow& row : rows) {
        auto* item = new QTreeWidgetItem(grid_);
        // A running row number that starts at 1 again with each fill; it does not identify the
        // action.
        item->setText(colRecId, QString::number(++recId));
        item->setText(colImage, QString::number(row.smallImageIndex));
        // The image list may be null, and an index may have no picture. In both cases the cell
        // shows the index alone.
        if (images) {
            const QPixmap picture = PixmapOf(*images, row.smallImageIndex);
            if (!picture.isNull()) item->setIcon(colImage, QIcon(picture));
        }
        item->setText(colID, Q(row.id));
        item->setText(colShortCaption, Q(row.shortCaption));
        item->setText(colLongCaption, Q(row.longCaption));
        item->setText(colHint, Q(row.hint));
        item->setText(colName, Q(row.name));
        item->setCheckState(colHasHandler, row.hasHandler ? Qt::Checked : Qt::Unchecked);
        item->setText(colHasHandler, row.hasHandler ? QStringLiteral("True") : QStringLiteral("False"));
    }
    // The widths are measured from the cells, so this has to follow the filling.
    grid_->header()->resizeSections(QHeaderView::ResizeToContents);
    grid_->setUpdatesEnabled(true);
}

TImageListViewerWindow::TImageListViewerWindow(QWidget* parent)
    : QWidget(parent), tree_(new QTreeWidget(this)), images_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("frmNewImageListBrowser"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(560, 320);
    tree_->setObjectName(QStringLiteral("treeview"));
    tree_->setHeaderHidden(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    images_->setObjectName(QStringLiteral("ListView1"));
    images_->setViewMode(QListView::IconMode);
    images_->setResizeMode(QListView::Adjust);
    images_->setGridSize(QSize(96, 48));
    auto* splitter = new QSplitter(this);
    splitter->addWidget(tree_);
    splitter->addWidget(images_);
    // Gives the extra width to the images when the window grows.
    splitter->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The signal carries a null item when the tree is left without a current one.
        if (item) Guarded([&] { ShowNode(item); });
    });
}

void TImageListViewerWindow::Fill(IqsQ4XImageLists& system) {
    // The tree items hold only indexes into nodes_, so the two must be replaced together. Later
    // selections are answered from nodes_, without asking the system again.
    nodes_ = ImageListTree(system);
    // Stays in force to the end of the method, so ShowNode is not called for an item while the
    // tree and nodes_ are out of step.
    const QSignalBlocker blocker(tree_);
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
        const ImageListViewerNode& list = nodes_[static_cast<size_t>(i)];
        auto* top = new QTreeWidgetItem(tree_, {Q(list.name)});
        top->setIcon(0, ListPicture());
        top->setData(0, Qt::UserRole, i);
        for (int j = 0; j < static_cast<int>(list.categories.size()); ++j) {
            auto* child = new QTreeWidgetItem(top, {Q(list.categories[static_cast<size_t>(j)].name)});
            child->setIcon(0, FolderPicture());
            child->setData(0, Qt::UserRole, i);
            // Only category items carry this second index. The third category of the second list,
            // for example, holds 1 under UserRole and 2 here.
            child->setData(0, Qt::UserRole + 1, j);
        }
    }
    tree_->expandAll();
    tree_->setUpdatesEnabled(true);
    // Done even when there are no lists, so that no images of the previous fill remain.
    images_->clear();
    if (tree_->topLevelItemCount() > 0) {
        tree_->setCurrentItem(tree_->topLevelItem(0));
        // The tree's signals are still blocked, so selecting the first list does not show it; this
        // call does.
        ShowNode(tree_->topLevelItem(0));
    }
}

void TImageListViewerWindow::ShowNode(QTreeWidgetItem* item) {
    const ImageListViewerNode& list = nodes_.at(item->data(0, Qt::UserRole).toUInt());
    // A top-level item has no such value, and the invalid variant selects the list itself instead
    // of one of its categories. The at() calls throw on an index that does not fit nodes_.
    const QVariant category = item->data(0, Qt::UserRole + 1);
    const ImageListViewerNode& node = category.isValid() ? list.categories.at(category.toUInt()) : list;
    images_->clear();
    const ImageListViewerPage page = ImageListViewerPageOf(node);
    for (const ImageListViewerItem& entry : page.items) {
        // This name hides the tree item passed in, which is not needed any more at this point.
        auto* item = new QListWidgetItem(Q(entry.caption), images_);
        if (page.images) {
            const QPixmap picture = PixmapOf(*page.images, entry.image);
            if (!picture.isNull()) item->setIcon(QIcon(picture));
        }
    }
}

TImageListBrowserWindow::TImageListBrowserWindow(IqsQ4XApplication& application, QWidget* parent)
    : QWidget(parent),
      application_(&application),
      refresh_(new QPushButton(QStringLiteral("Refresh"), this)),
      lists_(new QListWidget(this)),
      categoryId_(new QLineEdit(this)),
      description_(new QPlainTextEdit(this)),
      images_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Q4X ImageListBrowser"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(520, 380);
    refresh_->setObjectName(QStringLiteral("btnRefresh"));
    lists_->setObjectName(QStringLiteral("lstImageLists"));
    categoryId_->setObjectName(QStringLiteral("txtCategoryID"));
    categoryId_->setReadOnly(true);
    description_->setObjectName(QStringLiteral("memDescription"));
    description_->setReadOnly(true);
    images_->setObjectName(QStringLiteral("ListView1"));
    images_->setViewMode(QListView::IconMode);
    images_->setResizeMode(QListView::Adjust);
    images_->setGridSize(QSize(48, 44));
    auto* details = new QFormLayout;
    details->addRow(QStringLiteral("Category ID"), categoryId_);
    details->addRow(QStringLiteral("Description"), description_);
    auto* left = new QVBoxLayout;
    left->addWidget(refresh_);
    left->addWidget(lists_);
    auto* upperLayout = new QHBoxLayout;
    upperLayout->addLayout(left);
    // The details take the extra width; the column with the button and the lists has no stretch.
    upperLayout->addLayout(details, 1);
    auto* upper = new QWidget(this);
    upper->setLayout(upperLayout);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(upper);
    splitter->addWidget(images_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    connect(refresh_, &QPushButton::clicked, this, [this] { Guarded([&] { Refresh(); }); });
    // Only a click on a line arrives here. Selecting a row from code does not raise itemClicked,
    // so Refresh has to show the page itself.
    connect(lists_, &QListWidget::itemClicked, this, [this] { Guarded([&] { ShowSelected(); }); });
}

void TImageListBrowserWindow::Refresh() {
    const QSignalBlocker blocker(lists_);
    lists_->clear();
    for (const ImageListBrowserLine& line : ImageListBrowserLines(*application_)) {
        auto* item = new QListWidgetItem(Q(line.name), lists_);
        // The number travels with the line, so ShowSelected depends neither on the row's position
        // nor on its name.
        item->setData(Qt::UserRole, line.number);
    }
    if (lists_->count() == 0) return;
    lists_->setCurrentRow(0);
    ShowSelected();
}

void TImageListBrowserWindow::ShowSelected() {
    QListWidgetItem* line = lists_->currentItem();
    if (!line) return;
    ImageListBrowserPage page;
    // The widgets are written only after this check, so when there is no page the details on show
    // stay as they are.
    if (!ImageListBrowserPageOf(*application_, line->data(Qt::UserRole).toInt(), page)) return;
    categoryId_->setText(Q(page.categoryId));
    description_->setPlainText(Q(page.description));
    images_->clear();
    for (int index = 0; index < page.images->Count(); ++index) {
        // An index without a picture still gets its entry, so the captions run from 0 to Count() -
        // 1 without gaps.
        auto* item = new QListWidgetItem(QString::number(index), images_);
        const QPixmap picture = PixmapOf(*page.images, index);
        if (!picture.isNull()) item->setIcon(QIcon(picture));
    }
}

void TQtDebugViewerWindows::ShowImageListBrowser(IqsQ4XApplication& application) {
    // The application is handed over only when a window is created; one that is already open goes
    // on with the application it was built with.
    if (!ImageListBrowser()) ImageListBrowser() = new TImageListBrowserWindow(application);
    ShowRestored(ImageListBrowser());
    // Filled after it is shown, unlike the other two windows, so the window and its Refresh button
    // are already there if filling fails.
    ImageListBrowser()->Refresh();
}

void TQtDebugViewerWindows::ShowComponentsViewer(IQ4XApplication& registry) {
    TComponentsViewerDialog dialog(registry);
    dialog.Fill();
    // Blocks until the dialog is closed, so both the dialog and its reference to the registry end
    // within this call.
    dialog.exec();
}

void TQtDebugViewerWindows::ShowActionBrowser(IqsQ4XApplication& application) {
    if (!ActionBrowser()) ActionBrowser() = new TActionBrowserWindow;
    // Also runs for a window that is already open, so asking for it again brings its rows up to
    // date.
    ActionBrowser()->Fill(application);
    ShowRestored(ActionBrowser());
}

void TQtDebugViewerWindows::ShowImageListViewer(IqsQ4XImageLists& system) {
    if (!ImageListViewer()) ImageListViewer() = new TImageListViewerWindow;
    // Filling again selects the first list, whatever was selected before.
    ImageListViewer()->Fill(system);
    ShowRestored(ImageListViewer());
}

// These three only read the shared pointers and create nothing, so they also return null before a
// window is first shown.
TActionBrowserWindow* OpenActionBrowser() { return ActionBrowser(); }
TImageListViewerWindow* OpenImageListViewer() { return ImageListViewer(); }
TImageListBrowserWindow* OpenImageListBrowser() { return ImageListBrowser(); }

}  // namespace vessaro
