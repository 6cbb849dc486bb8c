// The log manager's window and its runner.

#include "foundation/qt/log_viewer_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/host/wait_cursor.h"
#include "foundation/qt/guard.h"
#include "foundation/qt/log_images.h"
#include "foundation/qt/qt_text.h"

namespace vessaro {

namespace {

// Shows a LogViewer's log in widgets and passes the user's actions back to it. The dialog
// registers itself as the viewer's view; toolbar, grid and tree signals call the viewer, and the
// LogViewerView overrides rebuild the widgets from what the viewer then holds. Rows carry the
// plain address of their log entry under this role, so they are usable only while that entry lives
// and must be refilled when the log changes. Tree nodes are also indexed by entry, which lets the
// viewer select one.
constexpr int kEntryRole = Qt::UserRole;

// Stores the address as an integer in column 0, where EntryOf reads it back; both must use the
// same column, role and integer type. The item does not own the entry.
void Carry(QTreeWidgetItem& item, const TqsLogEntry& entry) {
    item.setData(0, kEntryRole, QVariant::fromValue(reinterpret_cast<quintptr>(&entry)));
}

// A flat list owned by its parent widget. Uniform row heights spare Qt from measuring each row of
// a long log, at the price that all rows get the same height.
QTreeWidget* MakeList(const QStringList& headers, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(static_cast<int>(headers.size()));
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    return list;
}

// The entry's node with its text and picture, and below it, for a task,
// every sub-entry in order.
QTreeWidgetItem* MakeNode(const TqsLogEntry& entry, QHash<const TqsLogEntry*, QTreeWidgetItem*>& nodes) {
    auto* item = new QTreeWidgetItem(QStringList{Q(entry.Text())});
    item->setIcon(0, LogImage(LogEntryImage(entry)));
    Carry(*item, entry);
    // The recursion hands down the same hash, so entries at every depth are found by SelectEntry.
    nodes.insert(&entry, item);
    if (entry.Kind() == LogEntryKind::Task) {
        // The cast rests on Kind alone: an entry that reports Task must be a TqsLogEntry_Task.
        const auto& task = static_cast<const TqsLogEntry_Task&>(entry);
        QList<QTreeWidgetItem*> children;
        children.reserve(static_cast<qsizetype>(task.SubEntries().size()));
        for (const auto& sub : task.SubEntries()) children.append(MakeNode(*sub, nodes));
        // The subtree is complete before it is attached, so the children go in with one insertion
        // instead of one for each.
        item->addChildren(children);
    }
    return item;
}

}  // namespace

// The viewer is held by reference and must outlive the dialog.
TLogViewerDialog::TLogViewerDialog(LogViewer& viewer, QWidget* parent) : QDialog(parent), viewer_(viewer) {
    setWindowTitle(QString::fromLatin1(LogViewer::kCaption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    auto* toolbar = new QToolBar(QStringLiteral("LogManager"), this);
    refresh_ = toolbar->addAction(QStringLiteral("Refresh"));
    clear_ = toolbar->addAction(QStringLiteral("Clear log"));
    copy_ = toolbar->addAction(QStringLiteral("Copy To clipboard"));
    toolbar->addSeparator();
    levels_ = new QComboBox(toolbar);
    // The list position is the LoggingChoice value, which both setCurrentIndex and the change
    // handler below rely on; do not sort or filter the items.
    for (int choice = 0; choice < kLoggingChoiceCount; ++choice)
        levels_->addItem(QString::fromLatin1(LoggingChoiceText(static_cast<LoggingChoice>(choice))));
    // Set before the signal is connected, so showing the present level does not call SetChoice.
    levels_->setCurrentIndex(static_cast<int>(viewer_.Choice()));
    toolbar->addWidget(levels_);
    layout->addWidget(toolbar);

    auto* split = new QSplitter(Qt::Horizontal, this);
    tree_ = new QTreeWidget(split);
    tree_->setHeaderHidden(true);
    tree_->setUniformRowHeights(true);
    split->addWidget(tree_);
    auto* right = new QSplitter(Qt::Vertical, split);
    pages_ = new QTabWidget(right);
    // One number serves as LogPage, as index into grids_ and as tab position, so the tabs must be
    // added in the order of the enum.
    for (int page = 0; page < kLogPageCount; ++page) {
        const LogPageCaptions& captions = CaptionsOf(static_cast<LogPage>(page));
        grids_[page] = MakeList({QString::fromLatin1(captions.firstColumn), QString::fromLatin1(captions.secondColumn)},
                                pages_);
        grids_[page]->header()->resizeSection(0, 300);
        pages_->addTab(grids_[page], LogImage(viewer_.PageImage(static_cast<LogPage>(page))),
                       QString::fromLatin1(captions.page));
    }
    right->addWidget(pages_);
    hierarchy_ = MakeList({QStringLiteral("Hierarchy")}, right);
    right->addWidget(hierarchy_);
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 1);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    split->setSizes({360, 540});
    layout->addWidget(split, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    resize(900, 560);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The handlers run guarded because an exception must not travel through Qt's signal delivery.
    connect(refresh_, &QAction::triggered, this, [this] { Guarded([this] { viewer_.Refresh(); }); });
    connect(clear_, &QAction::triggered, this, [this] { Guarded([this] { viewer_.ClearLog(); }); });
    connect(copy_, &QAction::triggered, this, [this] { Guarded([this] { viewer_.CopyToClipboard(); }); });
    connect(levels_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Qt reports -1 when the combo box has no current item, which is no LoggingChoice.
        if (index >= 0) viewer_.SetChoice(static_cast<LoggingChoice>(index));
    });
    for (QTreeWidget* grid : grids_)
        connect(grid, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
            Guarded([this, item] { viewer_.GoToEntry(EntryOf(item)); });
        });
    // The item is null when the tree loses its current item; EntryOf turns that into a null entry
    // for the viewer.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        Guarded([this, item] { viewer_.ShowHierarchy(EntryOf(item)); });
    });
    // Done last, when all the widgets that the callbacks write to exist.
    viewer_.SetView(this);
}

// Runs before the child widgets are destroyed, so the viewer is not left pointing at a view that
// is gone.
TLogViewerDialog::~TLogViewerDialog() { viewer_.SetView(nullptr); }

// Gives null for a null item, and also for an item that Carry never marked, since a missing value
// reads as 0.
const TqsLogEntry* TLogViewerDialog::EntryOf(const QTreeWidgetItem* item) {
    if (!item) return nullptr;
    return reinterpret_cast<const TqsLogEntry*>(item->data(0, kEntryRole).value<quintptr>());
}

// Qt also sends this event when a minimised window is restored, so Shown can run more than once
// for a dialog.
void TLogViewerDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Guarded([this] { viewer_.Shown(); });
    // Without a standard logger the viewer only sets the pages' images.
    for (int page = 0; page < kLogPageCount; ++page)
        pages_->setTabIcon(page, LogImage(viewer_.PageImage(static_cast<LogPage>(page))));
}

// Rebuilds everything instead of looking for differences, because the old rows may carry addresses
// of entries that no longer exist.
void TLogViewerDialog::LogRefreshed() {
    for (int page = 0; page < kLogPageCount; ++page) {
        FillGrid(static_cast<LogPage>(page));
        pages_->setTabIcon(page, LogImage(viewer_.PageImage(static_cast<LogPage>(page))));
    }
    FillTree();
    HierarchyChanged();
}

void TLogViewerDialog::FillGrid(LogPage page) {
    QTreeWidget* grid = PageGrid(page);
    const TqsLinearizedEntries& entries = viewer_.PageEntries(page);
    // Painting is held back until all rows are in, so a long page is drawn once.
    grid->setUpdatesEnabled(false);
    grid->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(entries.Count());
    for (int i = 0; i < entries.Count(); ++i) {
        const TqsLogEntry& entry = *entries.GetEntry(i);
        auto* row = new QTreeWidgetItem(QStringList{Q(entry.Text()), Q(ParentTaskText(entry))});
        row->setIcon(0, LogImage(LogEntryImage(entry)));
        Carry(*row, entry);
        rows.append(row);
    }
    grid->addTopLevelItems(rows);
    grid->setUpdatesEnabled(true);
}

void TLogViewerDialog::FillTree() {
    const WaitCursorScope wait;
    // Clearing and refilling would otherwise emit currentItemChanged and ask the viewer for a
    // hierarchy in the middle of the rebuild.
    const QSignalBlocker quiet(tree_);
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    // Goes together with tree_->clear(), which deletes the items this hash points to. Without a
    // logger both stay empty.
    nodes_.clear();
    if (const TqsStandardLogger* logger = viewer_.ShownLogger()) {
        QTreeWidgetItem* root = MakeNode(logger->Root(), nodes_);
        tree_->addTopLevelItem(root);
        // Must follow addTopLevelItem: expanding an item that is in no tree has no effect.
        root->setExpanded(true);
    }
    tree_->setUpdatesEnabled(true);
}

// Selects on the viewer's behalf; with the tree's signals blocked the selection does not come back
// as a ShowHierarchy call. An entry without a node is ignored.
void TLogViewerDialog::SelectEntry(const TqsLogEntry& entry) {
    QTreeWidgetItem* node = nodes_.value(&entry);
    if (!node) return;
    const QSignalBlocker quiet(tree_);
    tree_->setCurrentItem(node);
    tree_->scrollToItem(node);
}

// Rows appear in the viewer's own order, from HierarchyRow(0) on.
void TLogViewerDialog::HierarchyChanged() {
    hierarchy_->clear();
    QList<QTreeWidgetItem*> rows;
    for (int row = 0; row < viewer_.HierarchyCount(); ++row) {
        const TqsLogEntry& task = viewer_.HierarchyRow(row);
        auto* item = new QTreeWidgetItem(QStringList{Q(task.Text())});
        item->setIcon(0, LogImage(LogEntryImage(task)));
        Carry(*item, task);
        rows.append(item);
    }
    hierarchy_->addTopLevelItems(rows);
}

// Blocks until the dialog is closed; its destructor then detaches it from the viewer.
void TQtLogViewerRunner::RunModal(LogViewer& viewer) {
    TLogViewerDialog dialog(viewer, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace vessaro
