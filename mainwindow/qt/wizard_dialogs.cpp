// The resolver, the output-engine chooser and the new-output form drawn.

#include "mainwindow/qt/wizard_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/qt/cursor_scopes.h"
#include "foundation/qt/dataset_model.h"
#include "foundation/qt/guard.h"
#include "foundation/qt/qt_text.h"
#include "framework/components/q4x_objects.h"
#include "framework/components/application_interfaces.h"
#include "framework/images/image_list_interfaces.h"
#include "framework/qt/image_list_pixmaps.h"

namespace vessaro {

namespace {

// Shows the resolver's dialog and turns OK into the resolver's Accept. The dialog itself only
// closes, so code that runs it without this class must call Accept itself.
class QtResolveRunner final : public ResolveUnitNamesRunner {
public:
    void RunModal(TResolveUnitNames& resolver) override {
        // Declared first, so it stays in force while the dialog runs and during Accept, and ends
        // after the dialog is destroyed.
        WaitCursorLifted lifted;
        TResolveUnitNamesDialog dialog(resolver);
        if (dialog.exec() == QDialog::Accepted) resolver.Accept();
    }
};

class QtChooserRunner final : public OutputEngineChooserRunner {
public:
    // Returns the index of the chosen row within rows. The answer is -1 both for Cancel and for OK
    // with no current row, as with an empty list.
    int RunModal(const std::vector<OutputEngineRow>& rows) override {
        WaitCursorLifted lifted;
        TSelectOutputEngineDialog dialog(rows);
        return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : -1;
    }
};

class QtOutputFormRunner final : public NewOutputWizardFormRunner {
public:
    // The result only tells OK from Cancel. The entries travel through the form, which the
    // dialog's done fills on OK and leaves alone on Cancel.
    bool RunModal(NewOutputWizardForm& form) override {
        WaitCursorLifted lifted;
        TNewOutputWizardDialog dialog(form);
        return dialog.exec() == QDialog::Accepted;
    }
};

// The application's 16 x 16 picture of that index; none without one.
QIcon SmallImage(int index) {
    if (index < 0) return {};
    const IntfPtr<IqsQ4XApplication> application = TheApplication();
    // Each step may come up empty: no application, no image lists, no list of this size or no
    // control. Each null is passed on to the single test below, which then gives an empty icon.
    const IntfPtr<IqsQ4XImageLists> lists = application ? application->GetImageListSystem() : nullptr;
    const IntfPtr<IqsQ4XImageList> list = lists ? lists->FindBySize(16, 16) : nullptr;
    ImageListControl* control = list ? list->GetImageList() : nullptr;
    // Valid indexes run from 0 to Count() - 1; with 10 pictures, index 10 already gives no icon.
    if (!control || index >= control->Count()) return {};
    return QIcon(PixmapOf(*control, index));
}

}  // namespace

// ---- Resolve Unit Names ----

TResolveUnitNamesDialog::TResolveUnitNamesDialog(TResolveUnitNames& resolver, QWidget* parent)
    : QDialog(parent), resolver_(resolver) {
    setObjectName(QStringLiteral("frmLibraryHelpProject_ResolveUnitNames"));
    setWindowTitle(QStringLiteral("Resolve Unit Names"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Search paths to use"), this));
    auto* copy = new QGroupBox(QStringLiteral("Copy search paths (from Q4R global settings)"), this);
    auto* copyLayout = new QHBoxLayout(copy);
    version_ = new QComboBox(copy);
    version_->setObjectName(QStringLiteral("cboDelphiVersion"));
    // The items stand in the order of DelphiVersions, because the combo's index is passed to the
    // resolver as the version.
    for (const std::string& caption : TResolveUnitNames::DelphiVersions()) version_->addItem(Q(caption));
    // This and the other starting values are set before the signals are connected, so filling the
    // dialog does not write back to the resolver.
    version_->setCurrentIndex(resolver.DelphiVersion());
    common_ = new QCheckBox(QStringLiteral("Include Common Search Paths"), copy);
    common_->setToolTip(QStringLiteral("Whether to also copy the set of common search paths"));
    common_->setChecked(resolver.IncludeCommonSearchPaths);
    projectDirectory_ = new QCheckBox(QStringLiteral("Include Project Directory"), copy);
    projectDirectory_->setChecked(resolver.IncludeProjectDirectory);
    // Kept in no member; Button finds it and the other push buttons by caption, so a changed
    // caption changes what callers must ask for.
    auto* copyUse = new QPushButton(QStringLiteral("Copy/Use"), copy);
    copyLayout->addWidget(version_);
    copyLayout->addWidget(common_);
    copyLayout->addWidget(projectDirectory_);
    copyLayout->addWidget(copyUse);
    layout->addWidget(copy);
    auto* pathsRow = new QHBoxLayout;
    paths_ = new QPlainTextEdit(this);
    paths_->setObjectName(QStringLiteral("memPaths"));
    paths_->setPlainText(Q(resolver.SearchPaths));
    paths_->setMaximumHeight(70);
    auto* edit = new QPushButton(QStringLiteral("Edit..."), this);
    pathsRow->addWidget(paths_, 1);
    pathsRow->addWidget(edit, 0, Qt::AlignTop);
    layout->addLayout(pathsRow);

    // The model works on the resolver's own rows, which is why the resolver must outlive the
    // dialog. Include is shown as a check box, the other two columns as text.
    model_ = new TDataSetTableModel(resolver.Rows(),
                                    {{"Include", "Include", GridColumnKind::Check},
                                     {"UnitName", "UnitName", GridColumnKind::Text},
                                     {"Path", "Path", GridColumnKind::Text}},
                                    this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    auto* find = new QPushButton(QStringLiteral("Find Paths for Unit Names"), this);
    auto* reset = new QPushButton(QStringLiteral("Reset/Clear Current Found Paths"), this);
    auto* mark = new QPushButton(QStringLiteral("Mark Found Files as 'Included'"), this);
    buttons->addWidget(find);
    buttons->addWidget(reset);
    buttons->addWidget(mark);
    layout->addLayout(buttons);
    auto* closing = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Include 'Included' Units with non-empty Paths"), this);
    auto* cancel = new QPushButton(QStringLiteral("Don't include any of these"), this);
    closing->addStretch();
    closing->addWidget(ok);
    closing->addWidget(cancel);
    layout->addLayout(closing);

    // Every edit goes to the resolver at once, so the buttons below work with the paths as they
    // stand on the screen.
    connect(paths_, &QPlainTextEdit::textChanged, this,
            [this] { resolver_.SearchPaths = paths_->toPlainText().toStdString(); });
    connect(version_, &QComboBox::currentIndexChanged, this, [this](int index) { resolver_.SetDelphiVersion(index); });
    connect(common_, &QCheckBox::toggled, this, [this](bool on) { resolver_.IncludeCommonSearchPaths = on; });
    connect(projectDirectory_, &QCheckBox::toggled, this,
            [this](bool on) { resolver_.IncludeProjectDirectory = on; });
    connect(copyUse, &QPushButton::clicked, this, [this] { Run([this] { resolver_.CopySearchPaths(); }); });
    connect(edit, &QPushButton::clicked, this, [this] { Run([this] { resolver_.EditSearchPaths(); }); });
    // The wait cursor covers the search alone. Its scope ends before Run refreshes the dialog,
    // also when the search throws.
    connect(find, &QPushButton::clicked, this, [this] {
        Run([this] {
            OverrideWaitCursor wait;
            resolver_.FindPaths();
        });
    });
    connect(reset, &QPushButton::clicked, this, [this] { Run([this] { resolver_.ClearPaths(); }); });
    connect(mark, &QPushButton::clicked, this, [this] { Run([this] { resolver_.MarkFoundIncluded(); }); });
    // Only closes the dialog with its result. Taking over the units is left to the caller, so
    // nothing is accepted while the window is still open.
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    resize(640, 420);
}

// Nothing is deleted by hand: the widgets and the model are children of the dialog, and the
// resolver belongs to the caller.
TResolveUnitNamesDialog::~TResolveUnitNamesDialog() = default;

// Searches all descendants, so buttons inside the group box are found too. The caption must match
// exactly; the result is null if none does.
QPushButton* TResolveUnitNamesDialog::Button(const QString& text) const {
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

// Each button that works on the resolver goes through here: the step runs under Guarded, then the
// paths and the grid are brought back in line with the resolver, which the step may have changed.
void TResolveUnitNamesDialog::Run(const std::function<void()>& step) {
    Guarded(step);
    // Setting the text would otherwise fire textChanged and write the same paths back into the
    // resolver.
    const QSignalBlocker quiet(paths_);
    // The text is replaced only when it differs, because setPlainText also resets the cursor and
    // the undo history.
    if (paths_->toPlainText().toStdString() != resolver_.SearchPaths) paths_->setPlainText(Q(resolver_.SearchPaths));
    model_->Reload();
}

// ---- Select Output Engine ----

TSelectOutputEngineDialog::TSelectOutputEngineDialog(const std::vector<OutputEngineRow>& rows, QWidget* parent)
    : QDialog(parent), grid_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("frmSelectOutputEngine"));
    setWindowTitle(QStringLiteral("Select Output Engine"));
    auto* layout = new QVBoxLayout(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setRootIsDecorated(false);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setColumnCount(5);
    grid_->setHeaderLabels({QString(), QStringLiteral("Output Engine"), QStringLiteral("Format"),
                            QStringLiteral("Engine Summary"), QStringLiteral("Engine")});
    // The engine's identifier stays in the item for callers to read but is not shown to the user.
    grid_->setColumnHidden(4, true);
    for (const OutputEngineRow& row : rows) {
        auto* item = new QTreeWidgetItem(grid_);
        if (row.imageIndex >= 0) item->setIcon(0, SmallImage(row.imageIndex));
        item->setText(1, Q(row.title));
        item->setText(2, Q(row.format));
        item->setText(3, Q(row.summary));
        item->setText(4, Q(row.engine));
    }
    grid_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The last column is the hidden one, so stretching is turned off for it and given to the
    // summary in column 3.
    grid_->header()->setStretchLastSection(false);
    grid_->header()->setSectionResizeMode(3, QHeaderView::Stretch);
    // A first row is made current so that OK without a click chooses row 0. With no rows there is
    // no current item and Chosen gives -1.
    if (grid_->topLevelItemCount() > 0) grid_->setCurrentItem(grid_->topLevelItem(0));
    layout->addWidget(grid_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The first press of the double click has already made the row current, so accepting is enough
    // and the signal's arguments are not needed.
    connect(grid_, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    resize(560, 260);
}

// The items were added in the order of rows and are not sorted here, so the position in the tree
// is also the index in the caller's list.
int TSelectOutputEngineDialog::Chosen() const {
    QTreeWidgetItem* item = grid_->currentItem();
    return item ? grid_->indexOfTopLevelItem(item) : -1;
}

// ---- New Output ----

TNewOutputWizardDialog::TNewOutputWizardDialog(NewOutputWizardForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName(QStringLiteral("frmNewWinHelpOrHTMLHelpOutputWizard"));
    setWindowTitle(QStringLiteral("New Output"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Output Name"), this), 0, 0);
    outputName_ = new QLineEdit(Q(form.outputName), this);
    outputName_->setObjectName(QStringLiteral("txtOutputName"));
    outputName_->setToolTip(
        QStringLiteral("Will be used as subdirectory name to hold the output. Must be unique within the project"));
    top->addWidget(outputName_, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Help Project Filestem"), this), 1, 0);
    fileStem_ = new QLineEdit(Q(form.fileStem), this);
    fileStem_->setObjectName(QStringLiteral("txtFilestem"));
    top->addWidget(fileStem_, 1, 1);
    auto* extension = new QLabel(Q(form.extensionLabel), this);
    extension->setObjectName(QStringLiteral("lblFileExt"));
    top->addWidget(extension, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("Select Template"), this), 2, 0);
    layout->addLayout(top);

    auto* body = new QSplitter(Qt::Horizontal, this);
    templates_ = new QListWidget(body);
    templates_->setObjectName(QStringLiteral("lstHPJTemplates"));
    // Row numbers must match the indexes of form.templates, since ShowTemplate looks the name up
    // by row.
    for (const std::string& name : form.templates) templates_->addItem(Q(name));
    auto* right = new QWidget(body);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(new QLabel(QStringLiteral(" Description"), right));
    description_ = new QTextBrowser(right);
    description_->setObjectName(QStringLiteral("DescViewer"));
    // The prompt stands here until a template is shown, which replaces or clears it.
    description_->setPlainText(Q(form.prompt));
    rightLayout->addWidget(description_, 1);
    rightLayout->addWidget(new QLabel(QStringLiteral("Content of template"), right));
    content_ = new QTextBrowser(right);
    content_->setObjectName(QStringLiteral("rtfTemplateContent"));
    // Long lines are not wrapped, so the template's own line breaks remain visible.
    content_->setLineWrapMode(QTextEdit::NoWrap);
    rightLayout->addWidget(content_, 2);
    body->addWidget(templates_);
    body->addWidget(right);
    body->setStretchFactor(1, 3);
    layout->addWidget(body, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected before the selection below, so a preselected template fills both panes at once.
    // With selected = 2, setCurrentRow(2) leads to ShowTemplate(2); with -1 no row is set here and
    // the prompt stays.
    connect(templates_, &QListWidget::currentRowChanged, this, [this](int row) { Guarded([&] { ShowTemplate(row); }); });
    if (form.selected >= 0) templates_->setCurrentRow(form.selected);
    resize(640, 440);
}

// Fills the description and content panes for one row. Both callbacks of the form are optional; a
// missing one leaves its pane empty.
void TNewOutputWizardDialog::ShowTemplate(int row) {
    // The list reports row -1 when it has no current item; the panes then keep what they show.
    if (row < 0 || row >= static_cast<int>(form_.templates.size())) return;
    const std::string& name = form_.templates[static_cast<std::size_t>(row)];
    const std::string description = form_.description ? form_.description(name) : std::string();
    // An empty description clears the pane, so neither the prompt nor the text of the template
    // before is left standing beside the new one.
    if (description.empty())
        description_->clear();
    else
        description_->setHtml(Q(description));
    // Set as plain text, unlike the description, so that markup in a template is shown as written
    // and not rendered.
    content_->setPlainText(form_.content ? Q(form_.content(name)) : QString());
}

// Both accept and reject end here, so this is the one place where entries reach the form. They are
// copied before the base class ends the dialog, so the caller finds them when exec returns.
void TNewOutputWizardDialog::done(int result) {
    if (result == QDialog::Accepted) {
        form_.outputName = outputName_->text().toStdString();
        form_.fileStem = fileStem_->text().toStdString();
        // This is -1 when no template is current, so readers of the form must allow for that.
        form_.selected = templates_->currentRow();
    }
    QDialog::done(result);
}

// The three runners hold no state of their own; each call builds a new dialog on the stack, so one
// runner of each kind serves any number of runs.
void InstallWizardWindows() {
    InstallResolveUnitNamesDialog(std::make_shared<QtResolveRunner>());
    InstallOutputEngineChooser(std::make_shared<QtChooserRunner>());
    InstallNewOutputWizardForm(std::make_shared<QtOutputFormRunner>());
}

}  // namespace vessaro
