#pragma once
// The outputs overview editor's window: the outputs' grid (picture, name,
// engine) above the default-output list. The logic is TOutputsEditorLogic's
// (mainwindow/nodeeditors/outputs_editor.h); this form draws it and hands
// it the user's clicks. It writes into the project at once.

#include "mainwindow/nodeeditors/outputs_editor.h"
#include "mainwindow/qt/node_editor_form.h"

class QComboBox;
class QTableView;

namespace vessaro {

class TDataSetTableModel;

class TfrmInfoNodeEditor_Outputs final : public TfrmQ4XInfoNodeEditorBase {
public:
    TfrmInfoNodeEditor_Outputs();
    // The widgets go before the logic they draw.
    ~TfrmInfoNodeEditor_Outputs() override;

    void LoadFromCurrentNode() override;
    // Everything was written at once: nothing is pending.
    void SaveToCurrentNode() override {}
    void RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) override;

    TOutputsEditorLogic& Logic() { return logic_; }
    QTableView* Grid() const { return grid_; }
    QComboBox* DefaultOutput() const { return cboDefaultOutput_; }
    TDataSetTableModel* Model() const { return model_; }

protected:
    std::string EditorClassName() const override { return "TfrmInfoNodeEditor_Outputs"; }

private:
    void Redraw();

    TOutputsEditorLogic logic_;
    TDataSetTableModel* model_;
    QTableView* grid_;
    QComboBox* cboDefaultOutput_;
};

}  // namespace vessaro
