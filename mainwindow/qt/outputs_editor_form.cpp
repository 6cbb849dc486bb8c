// The outputs overview editor's window.

#include "mainwindow/qt/outputs_editor_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/qt/dataset_model.h"
#include "foundation/qt/guard.h"
#include "foundation/qt/qt_text.h"
#include "mainwindow/qt/small_images.h"

namespace vessaro {

TfrmInfoNodeEditor_Outputs::TfrmInfoNodeEditor_Outputs() {
    setObjectName(QStringLiteral("frmInfoNodeEditor_Outputs"));
    resize(396, 301);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The model draws the rows owned by logic_, so it must not outlive that member; the destructor
    // sees to this.
    model_ = new TDataSetTableModel(logic_.Rows(),
                                    {{"Image", "", GridColumnKind::Image, true},
                                     {"Name", "Name", GridColumnKind::Text, true},
                                     {"EngineName", "Output Engine", GridColumnKind::Text, true}},
                                    this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in place, which leaves the double click free for going to the
    // output's node.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->horizontalHeader()->setMinimumSectionSize(16);
    grid_->setColumnWidth(0, 26);
    grid_->setColumnWidth(1, 180);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    layout->addWidget(grid_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(6, 4, 6, 6);
    auto* label = new QLabel(QStringLiteral("Default Output"), this);
    cboDefaultOutput_ = new QComboBox(this);
    cboDefaultOutput_->setObjectName(QStringLiteral("cboDefaultOutput"));
    cboDefaultOutput_->setToolTip(
        QStringLiteral("Which output to select by default in the 'Build' combobox when opening this project"));
    label->setBuddy(cboDefaultOutput_);
    bottom->addWidget(label);
    bottom->addWidget(cboDefaultOutput_, 1);
    layout->addLayout(bottom);

    logic_.OnFilled = [this] { Redraw(); };
    // The selection model exists only once setModel has run, so this connection must come after
    // it. Row 0 moves the dataset to record 1; an invalid or outdated row is ignored.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                Guarded([&] {
                    if (current.isValid() && current.row() < logic_.Rows().RecordCount())
                        logic_.Rows().SetRecNo(current.row() + 1);
                });
            });
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        // Going to the node may replace this editor: not inside its own event.
        QTimer::singleShot(0, this, [this] { Guarded([this] { logic_.SelectOutputNode(); }); });
    });
    // activated fires for the user's choice, not for setCurrentIndex, so Redraw does not come back
    // here as a choice.
    connect(cboDefaultOutput_, &QComboBox::activated, this,
            [this](int index) { Guarded([&] { logic_.DefaultOutputChosen(index); }); });
}

// The children, the model among them, are deleted here while logic_ still exists. Left to the
// QWidget destructor they would go after the members, with the model still referring to destroyed
// rows.
TfrmInfoNodeEditor_Outputs::~TfrmInfoNodeEditor_Outputs() {
    const QList<QObject*> children = findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
}

// Nothing is drawn here directly: Redraw runs when logic_ calls OnFilled.
void TfrmInfoNodeEditor_Outputs::LoadFromCurrentNode() { logic_.Load(GetCurrentNode()); }

void TfrmInfoNodeEditor_Outputs::RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) {
    logic_.RegisterActionHandlers(builder);
}

void TfrmInfoNodeEditor_Outputs::Redraw() {
    TqsDataSet& rows = logic_.Rows();
    // Image values start at 1 and slot 0 stays empty, hence the extra element: 3 rows give 4
    // slots, with values 1 to 3 filled.
    std::vector<QIcon> images(static_cast<std::size_t>(rows.RecordCount()) + 1);
    for (int value = 1; value < static_cast<int>(images.size()); ++value)
        images[static_cast<std::size_t>(value)] = ApplicationSmallIcon(logic_.ImageOfValue(value));
    // The icons are set before the reload, so the reloaded rows find their images in place.
    model_->SetImages(std::move(images));
    model_->Reload();
    if (rows.RecordCount() > 0) {
        // Blocks currentRowChanged, so that selecting the dataset's row is not written back to the
        // dataset through SetRecNo.
        const QSignalBlocker blocker(grid_->selectionModel());
        grid_->selectRow(rows.RecNo() - 1);
    }
    // Keeps the combo silent while its list is emptied and rebuilt.
    const QSignalBlocker blocker(cboDefaultOutput_);
    cboDefaultOutput_->clear();
    for (const DefaultOutputItem& item : logic_.DefaultItems())
        cboDefaultOutput_->addItem(Q(item.text), QVariant::fromValue<qint32>(item.outputID));
    // This comes after the entries are added, because the first one added to an empty combo
    // becomes current by itself.
    cboDefaultOutput_->setCurrentIndex(logic_.DefaultIndex());
}

}  // namespace vessaro
