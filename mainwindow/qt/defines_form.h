#pragma once
// The conditional-defines editor drawn: the group "DEFINEd symbols" with a
// one-column grid and its navigator.

#include "mainwindow/nodeeditors/defines_editor.h"
#include "mainwindow/qt/node_editor_form.h"

namespace vessaro {

class TNodeEditorGrid;
class TDataSetNavigator;

class TfrmInfoNodeEditor_DelphiDefines final : public TfrmQ4XInfoNodeEditorBase {
public:
    TfrmInfoNodeEditor_DelphiDefines();
    ~TfrmInfoNodeEditor_DelphiDefines() override;

    void LoadFromCurrentNode() override;
    // Posts the open cell first.
    void SaveToCurrentNode() override;

    DefinesEditor& Logic() { return logic_; }
    TNodeEditorGrid* Grid() const { return grid_; }
    TDataSetNavigator* Navigator() const { return navigator_; }

protected:
    std::string EditorClassName() const override { return "TfrmInfoNodeEditor_DelphiDefines"; }

private:
    DefinesEditor logic_;
    TNodeEditorGrid* grid_;
    TDataSetNavigator* navigator_;
};

}  // namespace vessaro
