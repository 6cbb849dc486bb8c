// The objects viewer window and its modal view.

#include "objectmodel/qt/objects_viewer_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vessaro {

namespace {

using TModel = TQ4XObjectsViewerModel;

// Builds the item for a row and, by recursion, the items below it, so one call returns a whole
// subtree. Nothing owns the returned item yet: the caller must add it to a parent item or a tree,
// which then deletes it.
QTreeWidgetItem* RowItem(const TObjectsViewerRow& row) {
    auto* item = new QTreeWidgetItem({QString::fromStdString(row.name), QString::fromStdString(row.instanceCount)});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    for (const TObjectsViewerRow& child : row.children) item->addChild(RowItem(child));
    return item;
}

}  // namespace

// Copies the model's texts into widgets once, so later changes to the model do not show in an open
// window. Qt's parent links own the widgets, and the member pointers are never deleted here.
TObjectsViewerWindow::TObjectsViewerWindow(const TModel& model, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(TModel::kCaption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* panel = new QWidget(this);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(8, 8, 8, 8);
    fullExpand_ = new QPushButton(QStringLiteral("FullExpand"), panel);
    panelLayout->addWidget(fullExpand_);
    panelLayout->addSpacing(16);
    panelLayout->addWidget(new QLabel(QString::fromLatin1(TModel::kTotalLabel), panel));
    instanceCount_ = new QLineEdit(QString::fromStdString(model.GetTotalInstanceCount()), panel);
    instanceCount_->setReadOnly(true);
    instanceCount_->setFixedWidth(121);
    panelLayout->addWidget(instanceCount_);
    panelLayout->addStretch(1);
    layout->addWidget(panel);

    tree_ = new QTreeWidget(this);
    tree_->setHeaderLabels({QString::fromLatin1(TModel::kNameColumn), QString::fromLatin1(TModel::kCountColumn)});
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->header()->setSectionsMovable(true);
    tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // A tree's header stretches its last column by default; with that off, the spare width goes to
    // the name column alone.
    tree_->header()->setStretchLastSection(false);
    // Lets the view measure one row instead of each; it holds because the rows are plain single
    // lines of text.
    tree_->setUniformRowHeights(true);
    for (const TObjectsViewerRow& row : model.GetRows()) tree_->addTopLevelItem(RowItem(row));
    layout->addWidget(tree_, 1);
    resize(696, 480);

    connect(fullExpand_, &QPushButton::clicked, tree_, &QTreeWidget::expandAll);
}

// Blocks until the window closes, so the model need only outlive this call. With no active window
// the parent is null and the dialog stands alone.
void TQtObjectsViewerView::ShowModal(TModel& model) {
    TObjectsViewerWindow window(model, QApplication::activeWindow());
    window.exec();
}

}  // namespace vessaro
