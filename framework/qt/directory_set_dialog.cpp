// The directory-set dialog and its modal runner.

#include "framework/qt/directory_set_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/qt/cursor_scopes.h"
#include "foundation/qt/guard.h"
#include "foundation/qt/qt_text.h"
#include "foundation/qt/small_pictures.h"

namespace vessaro {

namespace {

// Shows and edits the directories of a DirectorySetEditor while holding no list of its own.
// Toolbar actions, renamed captions and dropped folders go to the editor through Run, which then
// lets Fill rebuild the tree from the editor's items. A selection change goes to the editor
// without a rebuild and refreshes just the actions. A tree row's position is the item's index in
// the editor, and that is the link between the two. Fill blocks the tree's signals, so that
// drawing is not taken for user input.
void DrawFolder(QPainter& p) {
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(240, 200, 90));
    // The body starts at y 4.5, exactly where the tab above it ends (2.5 plus a height of 2), so
    // the two outlines join.
    p.drawRect(QRectF(1.5, 4.5, 12, 9));
    p.drawRect(QRectF(1.5, 2.5, 5, 2));
}

QIcon NewImage() {
    QPixmap pixmap = BlankSmallPicture();
    QPainter p(&pixmap);
    DrawFolder(p);
    p.setPen(QPen(QColor(20, 130, 40), 2));
    p.drawLine(QPointF(12, 8), QPointF(12, 15));
    p.drawLine(QPointF(8.5, 11.5), QPointF(15.5, 11.5));
    return QIcon(pixmap);
}

QIcon EditImage() {
    QPixmap pixmap = BlankSmallPicture();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 140), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 12), QPointF(12, 4));
    p.setPen(QPen(QColor(230, 170, 60), 1.5));
    p.drawLine(QPointF(2, 14), QPointF(4, 12));
    return QIcon(pixmap);
}

QIcon DeleteImage() {
    QPixmap pixmap = BlankSmallPicture();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawCross(p, QColor(200, 30, 30), 3.5, 12.5);
    return QIcon(pixmap);
}

QIcon ArrowImage(bool up) {
    QPixmap pixmap = BlankSmallPicture();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(20, 70, 150));
    p.setBrush(QColor(60, 120, 210));
    // Both heads have their base at y 8. Up puts the tip at 2 and the shaft from 8 to 14; down
    // puts the tip at 14 and the shaft from 2 to 8.
    const qreal tip = up ? 2 : 14, base = up ? 8 : 8;
    p.drawPolygon(QPolygonF({QPointF(8, tip), QPointF(14, base), QPointF(2, base)}));
    p.drawRect(QRectF(5.5, up ? 8 : 2, 5, 6));
    return QIcon(pixmap);
}

// The mark of a directory that does not exist.
QIcon MissingImage() {
    QPixmap pixmap = BlankSmallPicture();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawFolder(p);
    DrawCross(p, QColor(200, 30, 30), 6.5, 14.5);
    return QIcon(pixmap);
}

}  // namespace

TDirectorySetDialog::TDirectorySetDialog(DirectorySetEditor& editor, QWidget* parent)
    : QDialog(parent), editor_(editor) {
    setWindowTitle(Q(editor.Caption()));
    setAcceptDrops(true);
    auto* layout = new QVBoxLayout(this);
    toolbar_ = new QToolBar(this);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    new_ = toolbar_->addAction(NewImage(), QStringLiteral("New"));
    edit_ = toolbar_->addAction(EditImage(), QStringLiteral("Edit"));
    delete_ = toolbar_->addAction(DeleteImage(), QStringLiteral("Delete"));
    toolbar_->addSeparator();
    up_ = toolbar_->addAction(ArrowImage(true), QStringLiteral("Up"));
    down_ = toolbar_->addAction(ArrowImage(false), QStringLiteral("Down"));
    layout->addWidget(toolbar_);

    list_ = new QTreeWidget(this);
    list_->setColumnCount(1);
    list_->setHeaderLabels({Q(editor.Caption())});
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A double click does not open the in-place editor; the platform's edit key and the Edit
    // action do.
    list_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(list_, 1);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    resize(460, 320);

    connect(new_, &QAction::triggered, this, [this] { Run([this] { editor_.New(); }); });
    connect(edit_, &QAction::triggered, this, [this] {
        // Nothing goes to the editor yet: this just opens the row's text for typing, and the new
        // text arrives later through itemChanged. The row must carry the editable flag that Fill
        // sets, or editItem has no effect.
        if (QTreeWidgetItem* item = list_->currentItem(); item && editor_.CanEdit()) list_->editItem(item, 0);
    });
    connect(delete_, &QAction::triggered, this, [this] { Run([this] { editor_.Delete(); }); });
    connect(up_, &QAction::triggered, this, [this] { Run([this] { editor_.MoveUp(); }); });
    connect(down_, &QAction::triggered, this, [this] { Run([this] { editor_.MoveDown(); }); });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
        Guarded([this] {
            const QList<QTreeWidgetItem*> selected = list_->selectedItems();
            // With nothing selected the editor is told -1, the same value range that Fill reads
            // back as no selection.
            editor_.Select(selected.isEmpty() ? -1 : list_->indexOfTopLevelItem(selected.first()));
        });
        UpdateActions();
    });
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        // The index and text are read inside the action, before Run refills the tree and deletes
        // this item.
        Run([&] { editor_.SetItemCaption(list_->indexOfTopLevelItem(item), item->text(0).toUtf8().toStdString()); });
    });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        editor_.Cancel();
        reject();
    });
    Fill();
}

// Null for an action that is not on the toolbar.
QWidget* TDirectorySetDialog::ButtonOf(QAction* action) const { return toolbar_->widgetForAction(action); }

template <class Action>
void TDirectorySetDialog::Run(Action&& action) {
    Guarded(std::forward<Action>(action));
    // The tree is refilled as a whole, because an action can add, drop or reorder items and move
    // the selection. Item pointers taken before Run are dead after it.
    Fill();
}

void TDirectorySetDialog::Fill() {
    {
        // Setting an icon or flags also emits itemChanged, and clearing moves the selection.
        // Unblocked, both would call the editor back, and itemChanged would lead into Fill again.
        // The block covers the tree widget's own signals, not its model's, so the view still
        // repaints.
        const QSignalBlocker blocker(list_);
        list_->clear();
        const QIcon missing = MissingImage();
        for (const DirectorySetItem& entry : editor_.Items()) {
            // Giving the tree as parent appends the row, which keeps the rows in the order of
            // Items().
            auto* item = new QTreeWidgetItem(list_, {Q(entry.caption)});
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            if (entry.missing) item->setIcon(0, missing);
        }
        // A negative index means no selection, and then no row is made current.
        if (editor_.Selected() >= 0) {
            QTreeWidgetItem* selected = list_->topLevelItem(editor_.Selected());
            list_->setCurrentItem(selected);
            selected->setSelected(true);
        }
    }
    // The blocked selection signal would normally refresh the actions, so it is done by hand here.
    UpdateActions();
}

void TDirectorySetDialog::UpdateActions() {
    edit_->setEnabled(editor_.CanEdit());
    delete_->setEnabled(editor_.CanDelete());
    up_->setEnabled(editor_.CanMoveUp());
    down_->setEnabled(editor_.CanMoveDown());
}

void TDirectorySetDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    {
        const OverrideWaitCursor busy;
        // The check waits until the dialog is shown, so building one does not touch the
        // directories. The constructor's rows are filled before this check; the Fill below draws
        // them again with the marks it found.
        Guarded([this] { editor_.CheckDirectories(); });
    }
    Fill();
}

void TDirectorySetDialog::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers the drop only if the drag was accepted on entry. Any URL is enough here;
    // dropEvent does the sorting.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TDirectorySetDialog::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toUtf8().toStdString());
    Run([&] { editor_.AddDropped(paths); });
    event->acceptProposedAction();
}

void TQtDirectorySetDialogRunner::RunModal(DirectorySetEditor& editor) {
    // The caller's wait cursor is not for the user's editing.
    const WaitCursorLifted lifted;
    // The dialog keeps a reference to the editor, which outlives it here because exec returns
    // before this function does. The result of exec is not used. The dialog is destroyed before
    // the lifted wait cursor comes back.
    TDirectorySetDialog dialog(editor, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace vessaro
