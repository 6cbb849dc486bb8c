#pragma once
// The two source-directory editors drawn: the list of a project's
// directories (a grid; add, rename and remove are the node's actions) and
// one directory (its two paths, its files with their ticks, the buttons
// Include All, Exclude All and Refresh, and the mask).

#include "mainwindow/nodeeditors/source_directories_editor.h"
#include "mainwindow/nodeeditors/source_directory_editor.h"
#include "mainwindow/qt/node_editor_form.h"

class QComboBox;
class QToolButton;
class QPushButton;

namespace vessaro {

class TNodeEditorGrid;
class TPathEdit;

class TfrmInfoNodeEditor_DelphiSourceDirectories final : public TfrmQ4XInfoNodeEditorBase {
public:
    TfrmInfoNodeEditor_DelphiSourceDirectories();
    ~TfrmInfoNodeEditor_DelphiSourceDirectories() override;

    void LoadFromCurrentNode() override;
    void RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) override;

    SourceDirectoriesEditor& Logic() { return logic_; }
    TNodeEditorGrid* Grid() const { return grid_; }

protected:
    std::string EditorClassName() const override { return "TfrmInfoNodeEditor_DelphiSourceDirectories"; }

private:
    SourceDirectoriesEditor logic_;
    TNodeEditorGrid* grid_;
};

class TfrmInfoNodeEditor_DelphiSourceDirectory final : public TfrmQ4XInfoNodeEditorBase {
public:
    TfrmInfoNodeEditor_DelphiSourceDirectory();
    ~TfrmInfoNodeEditor_DelphiSourceDirectory() override;

    void LoadFromCurrentNode() override;

    SourceDirectoryEditor& Logic() { return logic_; }
    TNodeEditorGrid* Grid() const { return grid_; }
    TPathEdit* SourcePath() const { return source_; }
    TPathEdit* DocPath() const { return doc_; }
    QToolButton* IncludeAllButton() const { return includeAll_; }
    QToolButton* ExcludeAllButton() const { return excludeAll_; }
    QComboBox* MaskCombo() const { return mask_; }
    QPushButton* RefreshButton() const { return refresh_; }

protected:
    std::string EditorClassName() const override { return "TfrmInfoNodeEditor_DelphiSourceDirectory"; }

private:
    void ShowPaths();
    void BrowseSourcePath();

    SourceDirectoryEditor logic_;
    TNodeEditorGrid* grid_;
    TPathEdit* source_;
    TPathEdit* doc_;
    QToolButton* includeAll_;
    QToolButton* excludeAll_;
    QComboBox* mask_;
    QPushButton* refresh_;
    bool showing_ = false;
};

}  // namespace vessaro
