// The grid and navigator of the project's node editors.

#include "mainwindow/qt/node_editor_grid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QToolButton>

#include "foundation/qt/guard.h"
#include "framework/application/application_object.h"
#include "framework/application/main_window_host.h"
#include "framework/components/q4x_objects.h"
#include "framework/qt/image_list_pixmaps.h"

namespace vessaro {

namespace {

// Reports every text change of the line edits it opens.
class TReportingDelegate final : public QStyledItemDelegate {
public:
    // The grid is passed to the base class as parent, so Qt deletes the delegate with the grid and
    // the reference kept here stays valid.
    explicit TReportingDelegate(TNodeEditorGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only line edits are hooked; an editor of another kind is returned as the base class made
        // it and reports nothing.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setObjectName(QStringLiteral("inplaceEditor"));
            TNodeEditorGrid* grid = &grid_;
            // textEdited fires for the user's typing but not for setText, so filling the editor
            // from the model does not count as a change. The line edit is also the connection's
            // context, so the connection ends with the editor.
            QObject::connect(line, &QLineEdit::textEdited, line, [grid] {
                if (grid->editChanged) Guarded([&] { grid->editChanged(); });
            });
        }
        return editor;
    }

private:
    TNodeEditorGrid& grid_;
};

}  // namespace

// The dataset is held by reference and must outlive the grid. The model is the grid's child and
// goes with it.
TNodeEditorGrid::TNodeEditorGrid(TqsDataSet& data, std::vector<GridColumn> columns, QWidget* parent)
    : QTableView(parent), data_(data), model_(new TDataSetTableModel(data, std::move(columns), this)) {
    setModel(model_);
    setItemDelegate(new TReportingDelegate(*this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(20);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (doubleClicked) Guarded([&] { doubleClicked(); });
    });
}

void TNodeEditorGrid::Reload() {
    model_->Reload();
    // Record numbers count from 1 and model rows from 0, so record 3 is shown as row 2. The
    // current column is kept, or column 0 is taken when no cell is current. A closed or empty
    // dataset leaves the current cell alone.
    if (data_.Active() && data_.RecordCount() > 0 && data_.RecNo() > 0)
        setCurrentIndex(model_->index(data_.RecNo() - 1, currentIndex().isValid() ? currentIndex().column() : 0));
}

void TNodeEditorGrid::PostEditor() {
    // indexWidget also returns the open in-place editor of a cell, so a null result means there is
    // nothing to post.
    if (QWidget* editor = indexWidget(currentIndex())) {
        // The commit must come first: closing with NoHint does not store the text by itself.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TNodeEditorGrid::CancelEditor() {
    // Without a commitData call the typed text is dropped with the editor.
    if (QWidget* editor = indexWidget(currentIndex())) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

bool TNodeEditorGrid::TakeCurrentRow() {
    const QModelIndex current = currentIndex();
    // The row is checked against the dataset's own count: with 4 records, row 4 is refused and the
    // dataset does not move.
    if (!current.isValid() || current.row() >= data_.RecordCount()) return false;
    // Row 0 is record 1. The dataset is repositioned only when it stands on another record.
    if (data_.RecNo() != current.row() + 1) data_.SetRecNo(current.row() + 1);
    return true;
}

// The handlers keep a plain pointer to the grid, so the grid must exist as long as the buttons can
// be clicked. editColumn is the model column opened after an insert.
TDataSetNavigator::TDataSetNavigator(TNodeEditorGrid& grid, int editColumn, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DBNavigator"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    const auto button = [&](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setMinimumWidth(26);
        layout->addWidget(b);
        return b;
    };
    insert_ = button("btnInsert", QStringLiteral("+"), tr("Insert record"));
    delete_ = button("btnDelete", QStringLiteral("\u2212"), tr("Delete record"));
    post_ = button("btnPost", QStringLiteral("\u2713"), tr("Post edit"));
    cancel_ = button("btnCancel", QStringLiteral("\u2715"), tr("Cancel edit"));
    layout->addStretch(1);
    TNodeEditorGrid* g = &grid;
    connect(insert_, &QToolButton::clicked, this, [g, editColumn] {
        Guarded([&] {
            // The open edit is posted before Append, while the dataset has not yet moved to the
            // new row.
            g->PostEditor();
            TqsDataSet& data = g->Data();
            data.Append();
            data.Edit();
            // The row is posted before its cell opens, so the cancel button then drops only the
            // typed text and the row stays.
            data.Post();
            // The model must know the new row before an index to it can be made: record 5 becomes
            // row 4 below.
            g->Reload();
            const QModelIndex cell = g->Model().index(data.RecNo() - 1, editColumn);
            g->setCurrentIndex(cell);
            g->edit(cell);
        });
    });
    connect(delete_, &QToolButton::clicked, this, [g] {
        Guarded([&] {
            // Text typed into the open cell is discarded, not posted, before the delete.
            g->CancelEditor();
            // This puts the dataset on the highlighted row, so the record deleted is the one the
            // user sees selected; with no row, nothing is deleted.
            if (!g->TakeCurrentRow()) return;
            g->Data().Delete();
            g->Reload();
        });
    });
    connect(post_, &QToolButton::clicked, this, [g] { Guarded([&] { g->PostEditor(); }); });
    connect(cancel_, &QToolButton::clicked, this, [g] { Guarded([&] { g->CancelEditor(); }); });
}

void DeleteChildWidgets(QWidget& form) {
    // Only direct children are listed, because each of them deletes its own descendants; listing
    // those too would delete them twice.
    qDeleteAll(form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

std::vector<QIcon> NodeImageIcons(int imageIndex) {
    // The cell value is the position in this vector: 0 finds an empty icon, 1 the command image.
    // Both stay empty when the application, its window or the image list is missing, or the index
    // is negative.
    std::vector<QIcon> icons(2);
    TqsQ4XApplication* application = TheApplicationObject();
    IqsMainWindow* window = application ? application->MainWindow() : nullptr;
    const ImageListControl* images = window ? window->CommandImages() : nullptr;
    if (images && imageIndex >= 0) icons[1] = QIcon(PixmapOf(*images, imageIndex));
    return icons;
}

}  // namespace vessaro
