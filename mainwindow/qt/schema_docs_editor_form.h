#pragma once
// The window of the list of database-schema documentation entries: a grid
// of the entries (picture, name, schema name, driver, documentation file).
// The logic is TSchemaDocsEditorLogic's
// (mainwindow/nodeeditors/schema_docs_editor.h).

#include "mainwindow/nodeeditors/schema_docs_editor.h"
#include "mainwindow/qt/node_editor_form.h"

class QTableView;

namespace vessaro {

class TDataSetTableModel;

class TfrmInfoNodeEditor_DatabaseDocs final : public TfrmQ4XInfoNodeEditorBase {
public:
    TfrmInfoNodeEditor_DatabaseDocs();
    // The widgets go before the logic they draw.
    ~TfrmInfoNodeEditor_DatabaseDocs() override;

    void LoadFromCurrentNode() override;
    // Everything was written at once: nothing is pending.
    void SaveToCurrentNode() override {}
    void RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) override;

    TSchemaDocsEditorLogic& Logic() { return logic_; }
    QTableView* Grid() const { return grid_; }
    TDataSetTableModel* Model() const { return model_; }

protected:
    std::string EditorClassName() const override { return "TfrmInfoNodeEditor_DatabaseDocs"; }

private:
    void Redraw();

    TSchemaDocsEditorLogic logic_;
    TDataSetTableModel* model_;
    QTableView* grid_;
};

}  // namespace vessaro
