#pragma once
// The editor of one of the project's plain file lists drawn: a grid of the
// listed files and, for the topic files, the master topic file's combo.

#include "mainwindow/nodeeditors/project_file_list_editor.h"
#include "mainwindow/qt/node_editor_form.h"

class QComboBox;

namespace vessaro {

class TNodeEditorGrid;

class TfrmInfoNodeEditor_ProjectFileList final : public TfrmQ4XInfoNodeEditorBase {
public:
    explicit TfrmInfoNodeEditor_ProjectFileList(ProjectFileListKind kind);
    ~TfrmInfoNodeEditor_ProjectFileList() override;

    void LoadFromCurrentNode() override;
    void RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) override;

    ProjectFileListEditor& Logic() { return logic_; }
    TNodeEditorGrid* Grid() const { return grid_; }
    // Nil but for the topic files.
    QComboBox* MasterCombo() const { return master_; }

protected:
    std::string EditorClassName() const override;

private:
    void FillMasterCombo();

    ProjectFileListEditor logic_;
    TNodeEditorGrid* grid_;
    QComboBox* master_ = nullptr;
    bool fillingMaster_ = false;
};

}  // namespace vessaro
