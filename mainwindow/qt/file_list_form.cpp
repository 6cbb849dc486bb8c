// The editor of one of the project's plain file lists drawn.

#include "mainwindow/qt/file_list_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/qt/guard.h"
#include "mainwindow/qt/node_editor_grid.h"

namespace vessaro {

// Draws the editor for one project file list, while logic_ holds the rows and the decisions. A
// node is loaded through the logic, and its OnFilled callback brings the grid and, for topic
// files, the master combo up to date. In the other direction a changed current row goes to the
// grid and a combo choice to the logic, both inside Guarded. The callback uses the widgets, so it
// is assigned after they are made.
TfrmInfoNodeEditor_ProjectFileList::TfrmInfoNodeEditor_ProjectFileList(ProjectFileListKind kind) : logic_(kind) {
    // The + 1 drops the leading T: TfrmInfoNodeEditor_TopicFiles gives the object name
    // frmInfoNodeEditor_TopicFiles. The name depends on the kind, so logic_ must be constructed by
    // now.
    setObjectName(QString::fromLatin1(EditorClassName().c_str() + 1));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grid_ = new TNodeEditorGrid(logic_.Rows(),
                                {{"Image", " ", GridColumnKind::Image, true},
                                 {"Filename", logic_.Traits().caption, GridColumnKind::Text, true}},
                                this);
    grid_->setObjectName(QStringLiteral("grdFiles"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    grid_->setColumnWidth(0, 22);
    layout->addWidget(grid_, 1);
    if (kind == ProjectFileListKind::TopicFiles) {
        auto* panel = new QHBoxLayout;
        panel->setContentsMargins(6, 4, 6, 6);
        panel->addWidget(new QLabel(QStringLiteral("Master Topic File"), this));
        master_ = new QComboBox(this);
        master_->setObjectName(QStringLiteral("cboContentsFileSelection"));
        master_->setMinimumWidth(260);
        panel->addWidget(master_);
        panel->addStretch(1);
        layout->addLayout(panel);
        connect(master_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
            if (!fillingMaster_) Guarded([&] { logic_.MasterChosen(text.toStdString()); });
        });
    }
    logic_.OnFilled = [this] {
        grid_->Model().SetImages(NodeImageIcons(logic_.ChildImageIndex()));
        grid_->Reload();
        FillMasterCombo();
    };
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Guarded([&] { grid_->TakeCurrentRow(); }); });
}

std::string TfrmInfoNodeEditor_ProjectFileList::EditorClassName() const {
    switch (logic_.Traits().kind) {
        case ProjectFileListKind::TopicFiles: return "TfrmInfoNodeEditor_TopicFiles";
        case ProjectFileListKind::WinHelpRTFFiles: return "TfrmInfoNodeEditor_WinHelpRTFFiles";
        case ProjectFileListKind::CategoryFiles: break;
    }
    return "TfrmInfoNodeEditor_CategoryFiles";
}

// Refilling makes the combo emit currentTextChanged, as the first item added to an empty combo
// becomes current. With items A and B and index 1, A would be reported as chosen before B;
// fillingMaster_ keeps such changes from reaching MasterChosen. Without a combo there is nothing
// to fill.
void TfrmInfoNodeEditor_ProjectFileList::FillMasterCombo() {
    if (!master_) return;
    fillingMaster_ = true;
    master_->clear();
    for (const std::string& item : logic_.MasterItems()) master_->addItem(QString::fromStdString(item));
    master_->setCurrentIndex(logic_.MasterIndex());
    fillingMaster_ = false;
}

// Runs while logic_ and the other members still exist; the QWidget destructor would delete
// leftover children only after those are gone.
TfrmInfoNodeEditor_ProjectFileList::~TfrmInfoNodeEditor_ProjectFileList() { DeleteChildWidgets(*this); }

void TfrmInfoNodeEditor_ProjectFileList::LoadFromCurrentNode() { logic_.Load(GetCurrentNode()); }

void TfrmInfoNodeEditor_ProjectFileList::RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) {
    logic_.RegisterActionHandlers(builder);
}

}  // namespace vessaro
