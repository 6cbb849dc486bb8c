// The window of one database-schema documentation entry.

#include "mainwindow/qt/schema_doc_editor_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "foundation/qt/guard.h"
#include "foundation/qt/qt_text.h"
#include "foundation/qt/readable_colour.h"
#include "framework/properties/property_system.h"
#include "framework/qt/property_inspector.h"
#include "mainwindow/base/fancy_dialogs.h"
#include "mainwindow/qt/path_edit.h"
#include "project/database/db_schema_docs.h"
#include "project/file/project_properties_xml.h"

namespace vessaro {

namespace {
// Shows one schema documentation entry and passes the user's edits on to logic_. Loading runs from
// the node through logic_ into the edits, with loading_ set so that the signals this raises are
// not written back. Afterwards each change of a text goes to the logic at once. A chosen driver
// goes to the logic by its index, and the logic hands property sets to the inspector through the
// ShowProperties callback.
std::string Bytes(const QString& text) { return text.toUtf8().toStdString(); }

// A label in bold.
QLabel* BoldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}
}  // namespace

TfrmInfoNodeEditor_DatabaseDoc::TfrmInfoNodeEditor_DatabaseDoc() {
    setObjectName(QStringLiteral("frmInfoNodeEditor_DatabaseDoc"));
    resize(476, 354);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    auto* group = new QGroupBox(QStringLiteral("Schema Doc Properties"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    // The title in navy, a light variant of it on a dark palette; the
    // group's labels and edits keep the palette's colours.
    group->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; } QGroupBox::title { color: %1; }")
                             .arg(ReadableOn(QColor(0, 0, 128), group->palette().color(QPalette::Window)).name()));
    auto* grid = new QGridLayout(group);
    txtSchemaName_ = new QLineEdit(group);
    txtSchemaName_->setObjectName(QStringLiteral("txtSchemaName"));
    txtSchemaIdentifier_ = new QLineEdit(group);
    txtSchemaIdentifier_->setObjectName(QStringLiteral("txtSchemaIdentifier"));
    const QString identifierHint = QStringLiteral("The name used internally (in topic id's) to denote this schema");
    txtSchemaIdentifier_->setToolTip(identifierHint);
    auto fileEditor = std::make_unique<TqsFancyFileNameEditor>("txtSchemaDocFilename", &FileDialog1());
    fileEditor->Hint = "The file containing the doc for the tables in this schema/tablegroup";
    fileEditor->Filter = "*.dbSchemaDoc|*.dbSchemaDoc";
    fileEditor->DefaultExt = "dbSchemaDoc";
    // TPathEdit takes ownership of the editor, so from here on it is reached only through
    // Editor(). The hint, filter and extension are set before that.
    txtSchemaDocFilename_ = new TPathEdit(std::move(fileEditor), group);
    txtSchemaDocFilename_->setObjectName(QStringLiteral("txtSchemaDocFilename"));
    txtSchemaDocFilename_->setToolTip(Q(txtSchemaDocFilename_->Editor().Hint));
    // The group's labels and edits in the usual weight.
    for (QWidget* edit : {static_cast<QWidget*>(txtSchemaName_), static_cast<QWidget*>(txtSchemaIdentifier_),
                          static_cast<QWidget*>(txtSchemaDocFilename_)})
        edit->setStyleSheet(QStringLiteral("font-weight: normal;"));
    const std::pair<const char*, QWidget*> rows[] = {{"Schema Name", txtSchemaName_},
                                                     {"Schema Identifier", txtSchemaIdentifier_},
                                                     {"Documentation File", txtSchemaDocFilename_}};
    int row = 0;
    for (const auto& [caption, edit] : rows) {
        auto* label = new QLabel(QString::fromLatin1(caption), group);
        label->setStyleSheet(QStringLiteral("font-weight: normal;"));
        label->setBuddy(edit);
        if (edit == txtSchemaIdentifier_) label->setToolTip(identifierHint);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    layout->addWidget(group);

    auto* driverRow = new QHBoxLayout;
    auto* driverLabel = new QLabel(QStringLiteral("Database Driver"), this);
    cboDBDrivers_ = new QComboBox(this);
    cboDBDrivers_->setObjectName(QStringLiteral("cboDBDrivers"));
    QFont bold = cboDBDrivers_->font();
    bold.setBold(true);
    cboDBDrivers_->setFont(bold);
    // The items keep the logic's order, so a combo index can go to DriverChosen, and DriverIndex
    // can come back, without translation.
    for (const std::string& item : logic_.DriverItems()) cboDBDrivers_->addItem(Q(item));
    driverLabel->setBuddy(cboDBDrivers_);
    driverRow->addWidget(driverLabel);
    driverRow->addWidget(cboDBDrivers_, 1);
    layout->addLayout(driverRow);

    layout->addWidget(BoldLabel(QStringLiteral("Driver Specific Properties"), this));
    inspector_ = new TqsPropertyInspector(this, ThePropertySystem());
    inspector_->setObjectName(QStringLiteral("dxInspector1"));
    // The property's name alone decides which rows are masked.
    inspector_->SetSecretProperties(IsSecretPropertyName);
    inspector_->Documentation()->hide();
    // The pointer argument is ignored: the logic learns only that some property was edited, not
    // which one.
    inspector_->Inspector().SetOnModified([this](void*) {
        Guarded([this] {
            NotifyModified();
            logic_.PropertiesEdited();
        });
    });
    layout->addWidget(inspector_, 1);

    // Null properties empty the inspector, so the rows of an earlier driver do not stay on view.
    // The callback is set here in the constructor, ahead of any load that may need it.
    logic_.ShowProperties = [this](IntfPtr<IQ4XTypedProperties> properties) {
        if (properties)
            inspector_->ShowProperties(std::move(properties));
        else
            inspector_->Inspector().Clear();
    };
    // textChanged also fires for setText, not just for typing, so without the loading_ test a load
    // would write the entry's own name back into it.
    connect(txtSchemaName_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!loading_) Guarded([&] { logic_.SchemaNameChanged(Bytes(text)); });
    });
    connect(txtSchemaIdentifier_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!loading_) Guarded([&] { logic_.SchemaIdentifierChanged(Bytes(text)); });
    });
    // Reads the whole text from the editor at each run. It serves two hooks, and running twice for
    // one choice only passes the same file name again.
    const auto fileChanged = [this](TqsCustomPathEditor& editor) {
        if (!loading_) Guarded([&] { logic_.DocFilenameChanged(editor.Text()); });
    };
    txtSchemaDocFilename_->Editor().OnChange = fileChanged;
    txtSchemaDocFilename_->Editor().AfterSelection = fileChanged;
    // activated fires for the user's choice only, not when the index is set in code.
    // ShowDriverIndex stands outside the guarded block and puts the combo back on the logic's
    // index, so a choice the logic did not take does not stay on view.
    connect(cboDBDrivers_, &QComboBox::activated, this, [this](int index) {
        Guarded([&] { logic_.DriverChosen(index); });
        ShowDriverIndex();
    });
}

// Deletes the widgets while logic_ still exists; left to QObject's destructor, they would go only
// after the form's members. Only direct children are listed, since each deletes its own
// descendants and a full list would delete those twice.
TfrmInfoNodeEditor_DatabaseDoc::~TfrmInfoNodeEditor_DatabaseDoc() {
    const QList<QObject*> children = findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
}

void TfrmInfoNodeEditor_DatabaseDoc::LoadFromCurrentNode() {
    loading_ = true;
    try {
        // The logic loads first, because the entry read below is the one it then holds.
        logic_.Load(GetCurrentNode());
        const TQ4R_DBSchemaDoc& entry = *logic_.CurrentSchemaDoc();
        txtSchemaName_->setText(Q(entry.GetSchemaName()));
        txtSchemaIdentifier_->setText(Q(entry.GetStoredSchemaIdentifier()));
        txtSchemaDocFilename_->SetText(Q(entry.GetDocFilename()));
    } catch (...) {
        // Cleared before the exception goes on: left set, the flag would make the text handlers
        // drop everything typed later.
        loading_ = false;
        ShowDriverIndex();
        throw;
    }
    loading_ = false;
    ShowDriverIndex();
}

void TfrmInfoNodeEditor_DatabaseDoc::ShowDriverIndex() {
    // Keeps currentIndexChanged quiet while the combo merely follows the logic. An index of -1
    // leaves the combo with no item selected.
    const QSignalBlocker blocker(cboDBDrivers_);
    cboDBDrivers_->setCurrentIndex(logic_.DriverIndex());
}

// The text edits and the driver choice have already reached the logic, so only a value still being
// typed in an inspector cell can be pending.
void TfrmInfoNodeEditor_DatabaseDoc::SaveToCurrentNode() { inspector_->Inspector().CloseEditor(); }

void TfrmInfoNodeEditor_DatabaseDoc::RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) {
    logic_.RegisterActionHandlers(builder);
}

}  // namespace vessaro
