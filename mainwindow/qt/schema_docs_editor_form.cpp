// The window of the list of database-schema documentation entries.

#include "mainwindow/qt/schema_docs_editor_form.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/qt/dataset_model.h"
#include "foundation/qt/guard.h"
#include "mainwindow/qt/small_images.h"

namespace vessaro {

// Shows the logic's rows in a grid that cannot be edited. When the logic reports a fill through
// OnFilled, Redraw reloads the model and selects the row of the current record. In the other
// direction, a move in the grid sets the current record, and a double click then goes to that
// entry's node. Grid rows count from 0 and records from 1, so both directions convert.
TfrmInfoNodeEditor_DatabaseDocs::TfrmInfoNodeEditor_DatabaseDocs() {
    setObjectName(QStringLiteral("frmInfoNodeEditor_DatabaseDocs"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    model_ = new TDataSetTableModel(logic_.Rows(),
                                    {{"Image", "", GridColumnKind::Image, true},
                                     {"Name", "Name", GridColumnKind::Text, true},
                                     {"SchemaName", "Schema Name", GridColumnKind::Text, true},
                                     {"DBDriverName", "DB Driver", GridColumnKind::Text, true},
                                     {"DocFilename", "Documentation Filename", GridColumnKind::Text, true}},
                                    this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->horizontalHeader()->setMinimumSectionSize(16);
    grid_->setColumnWidth(0, 26);
    grid_->setColumnWidth(1, 140);
    grid_->setColumnWidth(2, 120);
    grid_->setColumnWidth(3, 100);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    layout->addWidget(grid_, 1);

    logic_.OnFilled = [this] { Redraw(); };
    // Connected after setModel, which gives the view a new selection model; an earlier connection
    // would hang on the old one.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                Guarded([&] {
                    // The current index is invalid when no row is current, and the row can lie
                    // past the end if the rows have shrunk before the grid is reloaded. Grid row 2
                    // needs at least three records and sets record 3.
                    if (current.isValid() && current.row() < logic_.Rows().RecordCount())
                        logic_.Rows().SetRecNo(current.row() + 1);
                });
            });
    // The form is the timer's context object, so the delayed call is dropped if the form is
    // destroyed first.
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        // Going to the node may replace this editor: not inside its own event.
        QTimer::singleShot(0, this, [this] { Guarded([this] { logic_.SelectEntryNode(); }); });
    });
}

// The grid and model draw from logic_.Rows(), so they are deleted here, before the members are
// destroyed.
TfrmInfoNodeEditor_DatabaseDocs::~TfrmInfoNodeEditor_DatabaseDocs() {
    const QList<QObject*> children = findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
}

void TfrmInfoNodeEditor_DatabaseDocs::LoadFromCurrentNode() { logic_.Load(GetCurrentNode()); }

void TfrmInfoNodeEditor_DatabaseDocs::RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) {
    logic_.RegisterActionHandlers(builder);
}

void TfrmInfoNodeEditor_DatabaseDocs::Redraw() {
    // The empty icon takes place 0 in the list, which puts the entries' picture at place 1.
    model_->SetImages({QIcon(), ApplicationSmallIcon(logic_.EntryImageIndex())});
    model_->Reload();
    if (logic_.Rows().RecordCount() > 0) {
        // Without the blocker the selection would come back through currentRowChanged and set the
        // record it was taken from.
        const QSignalBlocker blocker(grid_->selectionModel());
        grid_->selectRow(logic_.Rows().RecNo() - 1);
    }
}

}  // namespace vessaro
