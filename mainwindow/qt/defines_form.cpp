// The conditional-defines editor drawn.

#include "mainwindow/qt/defines_form.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QVBoxLayout>

#include "foundation/qt/guard.h"
#include "mainwindow/qt/node_editor_grid.h"

namespace vessaro {

// Lays out the grid of conditional defines with its navigator and connects it to logic_, which
// holds the rows. An edit in the grid marks the node as modified, and logic_ passes that on to the
// form. Loading goes from the node through logic_ to the grid, saving the other way.
TfrmInfoNodeEditor_DelphiDefines::TfrmInfoNodeEditor_DelphiDefines() {
    setObjectName(QStringLiteral("frmInfoNodeEditor_DelphiDefines"));
    resize(463, 244);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* group = new QGroupBox(QStringLiteral("DEFINEd symbols"), this);
    auto* inner = new QVBoxLayout(group);
    grid_ = new TNodeEditorGrid(logic_.Rows(), {{"Define", "Explicit Define", GridColumnKind::Text, false}}, group);
    grid_->setObjectName(QStringLiteral("dxDBGrid2"));
    grid_->setToolTip(QStringLiteral(
        "Symbols to {$DEFINE} in addition to the ones \"inherited\" by the compiler choice, as well as the state of "
        "the Debug and Console check-boxes."));
    QFont header = grid_->horizontalHeader()->font();
    header.setBold(true);
    grid_->horizontalHeader()->setFont(header);
    navigator_ = new TDataSetNavigator(*grid_, 0, group);
    inner->addWidget(grid_, 1);
    inner->addWidget(navigator_);
    layout->addWidget(group);
    grid_->editChanged = [this] { logic_.MarkNodeAsModified(); };
    logic_.NotifyModified = [this] { NotifyModified(); };
    // Keeps logic_ on the row the user moves to.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Guarded([&] { grid_->TakeCurrentRow(); }); });
}

// The child widgets go while logic_, which the grid's callback uses, is still alive.
TfrmInfoNodeEditor_DelphiDefines::~TfrmInfoNodeEditor_DelphiDefines() { DeleteChildWidgets(*this); }

void TfrmInfoNodeEditor_DelphiDefines::LoadFromCurrentNode() {
    // An edit left open must not end up in the new node's rows.
    grid_->CancelEditor();
    logic_.Load(GetCurrentNode());
    // Called after Load, so that the grid shows the new rows.
    grid_->Reload();
}

void TfrmInfoNodeEditor_DelphiDefines::SaveToCurrentNode() {
    grid_->PostEditor();
    logic_.Save();
}

}  // namespace vessaro
