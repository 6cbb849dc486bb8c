// The two source-directory editors drawn.

#include "mainwindow/qt/source_directory_forms.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/qt/guard.h"
#include "foundation/qt/qt_text.h"
#include "mainwindow/base/q4r_globals.h"
#include "mainwindow/qt/node_editor_grid.h"
#include "mainwindow/qt/path_edit.h"

namespace vessaro {

// Draws two editors: the list of source directories, and one directory with its paths and files.
// In both, a grid shows the logic's rows, reloads when OnFilled runs and passes the user's current
// row back with TakeCurrentRow. Path edits go to the logic as they change, except while showing_
// is set because the form itself is filling them in. The file mask travels from the combo to the
// logic just before a load or a refresh.
TfrmInfoNodeEditor_DelphiSourceDirectories::TfrmInfoNodeEditor_DelphiSourceDirectories() {
    setObjectName(QStringLiteral("frmInfoNodeEditor_DelphiSourceDirectories"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grid_ = new TNodeEditorGrid(logic_.Rows(),
                                {{"Image", " ", GridColumnKind::Image, true},
                                 {"Name", "Name", GridColumnKind::Text, true},
                                 {"SourceDirName", "Delphi Source Directory", GridColumnKind::Text, true},
                                 {"DocDirName", "Documentation Directory", GridColumnKind::Text, true}},
                                this);
    grid_->setObjectName(QStringLiteral("grdSourceDirectories"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    grid_->setColumnWidth(0, 22);
    grid_->setColumnWidth(1, 140);
    grid_->setColumnWidth(2, 240);
    layout->addWidget(grid_);
    logic_.OnFilled = [this] {
        // The pictures are set before the reload, so the redrawn rows already use them; the index
        // is asked for again at every fill.
        grid_->Model().SetImages(NodeImageIcons(logic_.ChildImageIndex()));
        grid_->Reload();
    };
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Guarded([&] { grid_->TakeCurrentRow(); }); });
    // Selecting the node replaces this editor, so it runs after the click.
    grid_->doubleClicked = [this] {
        // The row is taken at once, since SelectDirectoryNode runs later and works from what the
        // logic holds by then.
        grid_->TakeCurrentRow();
        // Becomes null if the form is destroyed before the timer fires, and logic_ is then left
        // alone.
        QPointer<QWidget> self(this);
        QTimer::singleShot(0, this, [this, self] {
            if (self) Guarded([&] { logic_.SelectDirectoryNode(); });
        });
    };
}

// The grid was built on logic_.Rows(), so the widgets are deleted here, while logic_ still exists.
TfrmInfoNodeEditor_DelphiSourceDirectories::~TfrmInfoNodeEditor_DelphiSourceDirectories() { DeleteChildWidgets(*this); }

void TfrmInfoNodeEditor_DelphiSourceDirectories::LoadFromCurrentNode() { logic_.Load(GetCurrentNode()); }

void TfrmInfoNodeEditor_DelphiSourceDirectories::RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) {
    logic_.RegisterActionHandlers(builder);
}

TfrmInfoNodeEditor_DelphiSourceDirectory::TfrmInfoNodeEditor_DelphiSourceDirectory() {
    setObjectName(QStringLiteral("frmInfoNodeEditor_DelphiSourceDirectory"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* info = new QGroupBox(QStringLiteral("Directory Info"), this);
    auto* infoLayout = new QGridLayout(info);
    auto sourceEditor = std::make_unique<TqsFancyPathEditor>("txtSourceDirectorySourceDir");
    sourceEditor->Hint = "The directory of the source files of this filegroup";
    // TPathEdit copies this flag to its line edit when it is built, so it has to be set before
    // that. The user can then change the source directory only by browsing; SetText still works
    // from code.
    sourceEditor->EditControlIsReadOnly = true;
    source_ = new TPathEdit(std::move(sourceEditor), info);
    source_->LineEdit()->setReadOnly(true);
    source_->setToolTip(QStringLiteral("The directory of the source files of this filegroup"));
    auto docEditor = std::make_unique<TqsFancyPathEditor>("txtFileGroupDocDir");
    docEditor->Hint = "The directory where you want to keep the documentation files for the source files in this filegroup";
    doc_ = new TPathEdit(std::move(docEditor), info);
    doc_->setToolTip(Q(doc_->Editor().Hint));
    infoLayout->addWidget(new QLabel(QStringLiteral("Source"), info), 0, 0);
    infoLayout->addWidget(source_, 0, 1);
    infoLayout->addWidget(new QLabel(QStringLiteral("Documentation"), info), 1, 0);
    infoLayout->addWidget(doc_, 1, 1);
    layout->addWidget(info);

    auto* body = new QHBoxLayout;
    grid_ = new TNodeEditorGrid(logic_.Rows(),
                                {{"Included", "Included", GridColumnKind::Check, false},
                                 {"Filename", "Unit", GridColumnKind::Text, true}},
                                this);
    grid_->setObjectName(QStringLiteral("grdFiles"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setColumnWidth(0, 70);
    body->addWidget(grid_, 1);
    auto* side = new QVBoxLayout;
    includeAll_ = new QToolButton(this);
    includeAll_->setObjectName(QStringLiteral("IncAllBtn"));
    includeAll_->setText(QStringLiteral("Include All"));
    excludeAll_ = new QToolButton(this);
    excludeAll_->setObjectName(QStringLiteral("ExAllBtn"));
    excludeAll_->setText(QStringLiteral("Exclude All"));
    excludeAll_->setToolTip(QStringLiteral("Clears the 'include flag' on all source files in this directory"));
    mask_ = new QComboBox(this);
    mask_->setObjectName(QStringLiteral("cboExt"));
    // A new combo stands on its first item, so the mask is *.pas until the user picks the other
    // one.
    mask_->addItems({QStringLiteral("*.pas"), QStringLiteral("*.*")});
    refresh_ = new QPushButton(QStringLiteral("Refresh"), this);
    refresh_->setObjectName(QStringLiteral("btnRefreshFileGroup"));
    for (QWidget* w : std::initializer_list<QWidget*>{includeAll_, excludeAll_, mask_, refresh_}) {
        w->setMinimumWidth(90);
        side->addWidget(w);
    }
    side->addStretch(1);
    body->addLayout(side);
    layout->addLayout(body, 1);

    logic_.OnFilled = [this] { grid_->Reload(); };
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Guarded([&] { grid_->TakeCurrentRow(); }); });
    connect(includeAll_, &QToolButton::clicked, this, [this] { Guarded([&] { logic_.IncludeAll(); }); });
    connect(excludeAll_, &QToolButton::clicked, this, [this] { Guarded([&] { logic_.ExcludeAll(); }); });
    // Choosing a mask does nothing by itself; it reaches the logic here, or at the next load.
    connect(refresh_, &QPushButton::clicked, this, [this] {
        Guarded([&] {
            logic_.Mask = mask_->currentText().toStdString();
            logic_.RefreshFileList();
        });
    });
    // TPathEdit already calls changed inside Guarded, so the handler adds no guard of its own.
    source_->changed = [this] {
        if (!showing_) logic_.SourcePathEdited(source_->Text().toStdString());
    };
    doc_->changed = [this] {
        if (!showing_) logic_.DocPathEdited(doc_->Text().toStdString());
    };
    source_->Editor().OnButtonClick = [this](TqsCustomPathEditor&) { BrowseSourcePath(); };
    doc_->Editor().OnButtonClick = [this](TqsCustomPathEditor&) {
        // The path goes in as the current directory and comes back changed in place. If the dialog
        // returns false the edit stays as it was; otherwise SetText raises changed, and the new
        // path reaches DocPathEdited like a typed one.
        std::string path = doc_->Text().toStdString();
        if (Q4RGlobals().BrowseForDirectory(path, doc_->Editor().Hint)) doc_->SetText(Q(path));
    };
}

// SetText raises changed on both edits, and showing_ is what keeps those calls from reaching
// SourcePathEdited and DocPathEdited.
void TfrmInfoNodeEditor_DelphiSourceDirectory::ShowPaths() {
    // Showing the stored names writes nothing back.
    showing_ = true;
    source_->SetText(Q(logic_.SourcePathText()));
    doc_->SetText(Q(logic_.DocPathText()));
    showing_ = false;
}

// As in the list editor, the widgets must go before the logic whose rows the grid shows.
TfrmInfoNodeEditor_DelphiSourceDirectory::~TfrmInfoNodeEditor_DelphiSourceDirectory() { DeleteChildWidgets(*this); }

void TfrmInfoNodeEditor_DelphiSourceDirectory::LoadFromCurrentNode() {
    // Passed on before Load, so that the logic loads with the mask the combo shows. The paths come
    // last, because the logic has this node's names only after Load.
    logic_.Mask = mask_->currentText().toStdString();
    logic_.Load(GetCurrentNode());
    ShowPaths();
}

void TfrmInfoNodeEditor_DelphiSourceDirectory::BrowseSourcePath() {
    // Kept from before the change: SetText below already reports the new path to the logic, which
    // needs the old one afterwards.
    const std::string old = source_->Text().toStdString();
    std::string path = old;
    // A cancelled dialog ends here, and so does choosing the same directory again, which does not
    // count as a change.
    if (!Q4RGlobals().BrowseForDirectory(path, source_->Editor().Hint) || path == old) return;
    source_->SetText(Q(path));
    // When the logic answers false, the edits are filled again from the paths it holds, replacing
    // the one just browsed to.
    if (!logic_.SourcePathBrowsed(old)) ShowPaths();
}

}  // namespace vessaro
