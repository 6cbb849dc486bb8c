// The table selection window of a schema-doc synchronisation and its view.

#include "output/qt/table_selector_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "foundation/base/strings.h"
#include "foundation/qt/guard.h"

namespace vessaro {

namespace {

using TModel = TDBSchemaDocSyncSelectorModel;

// "True" ticks the box, "False" leaves it empty; anything else (the first
// "1") shows the box half filled: neither chosen nor refused.
Qt::CheckState CheckOf(const std::string& value) {
    if (AnsiSameText(value, "True")) return Qt::Checked;
    if (AnsiSameText(value, "False")) return Qt::Unchecked;
    return Qt::PartiallyChecked;
}

}  // namespace

// The model is shown and drawn before any signal is connected, so this first fill reaches no
// handler. The widgets have to exist by then, because Redraw writes into grid_.
TTableSelectorDialog::TTableSelectorDialog(TModel& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle(QString::fromLatin1(TModel::kCaption));
    auto* layout = new QVBoxLayout(this);

    grid_ = new QTreeWidget(this);
    grid_->setRootIsDecorated(false);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The labels stand in the order of TColumn, whose values serve as column numbers throughout.
    // They also create the header sections, which must exist before the resize modes below can be
    // set on them.
    grid_->setHeaderLabels({QString::fromLatin1(TModel::kSyncColumn), QString::fromLatin1(TModel::kTableColumn),
                            QString::fromLatin1(TModel::kInDatabaseColumn),
                            QString::fromLatin1(TModel::kInDocumentationColumn)});
    grid_->header()->setSectionResizeMode(kTable, QHeaderView::Stretch);
    grid_->header()->setSectionResizeMode(kSync, QHeaderView::ResizeToContents);
    grid_->header()->setSectionResizeMode(kInDatabase, QHeaderView::ResizeToContents);
    grid_->header()->setSectionResizeMode(kInDocumentation, QHeaderView::ResizeToContents);
    // A tree's last section stretches by default; switched off, the spare width goes to the Table
    // column alone.
    grid_->header()->setStretchLastSection(false);
    layout->addWidget(grid_, 1);

    auto* group = new QGroupBox(QString::fromLatin1(TModel::kMarkGroup), this);
    auto* groupLayout = new QHBoxLayout(group);
    documented_ = new QPushButton(QString::fromLatin1(TModel::kDocumentedButton), group);
    all_ = new QPushButton(QString::fromLatin1(TModel::kAllButton), group);
    none_ = new QPushButton(QString::fromLatin1(TModel::kNoneButton), group);
    groupLayout->addWidget(documented_);
    groupLayout->addWidget(all_);
    groupLayout->addWidget(none_);
    groupLayout->addStretch(1);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QDialogButtonBox::Ok);
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    resize(560, 400);

    Guarded([this] {
        model_.Show();
        Redraw();
    });

    connect(all_, &QPushButton::clicked, this, [this] { Mark([this] { model_.MarkAll(); }); });
    connect(none_, &QPushButton::clicked, this, [this] { Mark([this] { model_.MarkNone(); }); });
    connect(documented_, &QPushButton::clicked, this, [this] { Mark([this] { model_.MarkCurrentlyDocumented(); }); });
    connect(grid_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        SyncClicked(item, column);
    });
    connect(ok_, &QPushButton::clicked, this, [this] { accept(); });
    // Goes through the override of reject(), so the button tells the model just as Escape does.
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

// Redraw stands outside the guarded call: whenever Guarded returns, the grid is drawn from what
// the model then holds.
void TTableSelectorDialog::Mark(const std::function<void()>& action) {
    Guarded(action);
    Redraw();
}

void TTableSelectorDialog::Redraw() {
    // Changing an item's text or check state emits itemChanged, as a click does. Without this flag
    // each change made here would come back through SyncClicked into SetSync and start a nested
    // Redraw.
    drawing_ = true;
    const std::vector<TDBSchemaDocSyncRow>& rows = model_.Rows();
    // The rows are made once and only their values change after, so a click
    // being handled never loses its item.
    if (grid_->topLevelItemCount() != static_cast<int>(rows.size())) {
        // Reached on the first drawing, or if the model's row count has changed. The grid owns its
        // items, so clear() deletes them.
        grid_->clear();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            auto* item = new QTreeWidgetItem(grid_);
            // Only the Sync box takes clicks (a click on the half-filled box ticks it).
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
    }
    // Item i shows rows[i]; SyncClicked relies on this when it passes an item's position to the
    // model as the row number.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem* item = grid_->topLevelItem(static_cast<int>(i));
        item->setCheckState(kSync, CheckOf(rows[i].Sync));
        item->setText(kTable, QString::fromStdString(rows[i].Table));
        item->setCheckState(kInDatabase, CheckOf(rows[i].InDatabase));
        item->setCheckState(kInDocumentation, CheckOf(rows[i].InDocumentation));
    }
    drawing_ = false;
}

// The checkable flag holds for a whole row, so a click on an In Database box toggles it and
// arrives here too. The column test keeps it from the model, and the Redraw then undoes the
// toggle. A click on the half-filled Sync box of row 2 arrives as Checked and becomes SetSync(2,
// true).
void TTableSelectorDialog::SyncClicked(QTreeWidgetItem* item, int column) {
    if (drawing_) return;
    const int row = grid_->indexOfTopLevelItem(item);
    Guarded([&] {
        if (column == kSync) model_.SetSync(row, item->checkState(kSync) == Qt::Checked);
    });
    // The read-only columns show the model's value again.
    Redraw();
}

void TTableSelectorDialog::reject() {
    // The model learns of the cancel before the modal loop ends, so it is settled when exec()
    // returns.
    model_.Cancel();
    QDialog::reject();
}

// QDialog's own closeEvent would call reject() and so cancel the model; it is deliberately not
// called here.
void TTableSelectorDialog::closeEvent(QCloseEvent* event) {
    // The close box ends the window with OK.
    event->accept();
    accept();
}

// The result of exec() is not used, since the model carries the outcome back to the caller. With
// no active window the dialog simply has no parent.
void TQtTableSelectorView::ShowModal(TModel& model) {
    TTableSelectorDialog dialog(model, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace vessaro
