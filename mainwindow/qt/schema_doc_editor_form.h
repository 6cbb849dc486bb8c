#pragma once
// The window of one database-schema documentation entry: its schema name,
// identifier and documentation file, the driver list and the driver's
// properties on the property inspector (a password row masked). The logic
// is TSchemaDocEditorLogic's (mainwindow/nodeeditors/schema_doc_editor.h).
// Loading shows the entry without writing into it.

#include "mainwindow/nodeeditors/schema_doc_editor.h"
#include "mainwindow/qt/node_editor_form.h"

class QComboBox;
class QLineEdit;

namespace vessaro {

class TPathEdit;
class TqsPropertyInspector;

class TfrmInfoNodeEditor_DatabaseDoc final : public TfrmQ4XInfoNodeEditorBase {
public:
    TfrmInfoNodeEditor_DatabaseDoc();
    // The widgets go before the logic they draw.
    ~TfrmInfoNodeEditor_DatabaseDoc() override;

    void LoadFromCurrentNode() override;
    // Commits the inspector's open cell.
    void SaveToCurrentNode() override;
    void RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) override;

    TSchemaDocEditorLogic& Logic() { return logic_; }
    TQ4R_DBSchemaDoc* CurrentSchemaDoc() const { return logic_.CurrentSchemaDoc(); }
    QLineEdit* SchemaName() const { return txtSchemaName_; }
    QLineEdit* SchemaIdentifier() const { return txtSchemaIdentifier_; }
    TPathEdit* SchemaDocFilename() const { return txtSchemaDocFilename_; }
    QComboBox* Drivers() const { return cboDBDrivers_; }
    TqsPropertyInspector& Inspector() { return *inspector_; }

protected:
    std::string EditorClassName() const override { return "TfrmInfoNodeEditor_DatabaseDoc"; }

private:
    void ShowDriverIndex();

    TSchemaDocEditorLogic logic_;
    QLineEdit* txtSchemaName_;
    QLineEdit* txtSchemaIdentifier_;
    TPathEdit* txtSchemaDocFilename_;
    QComboBox* cboDBDrivers_;
    TqsPropertyInspector* inspector_;
    // Set while the form shows an entry: its edits then write nothing.
    bool loading_ = false;
};

}  // namespace vessaro
