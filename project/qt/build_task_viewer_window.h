#pragma once
// The build-task viewer's window: the groups "TaskForOutput Generators" and
// "BuildTaskLinearizers" (a category, its components, "Refresh"),
// "Execute!" with its two check boxes, and the pages "Before Expansion",
// "After Expansion", "After Sorting" and "DependencyTree". The logic is
// TBuildTaskViewerModel's; an error of "Execute!" shows in the error box.

#include <QDialog>

#include "project/tasks/build_task_viewer.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QVBoxLayout;

namespace vessaro {

class TBuildTaskViewerDialog final : public QDialog {
public:
    explicit TBuildTaskViewerDialog(TBuildTaskViewerModel& model, QWidget* parent = nullptr);

    struct Group {
        QLineEdit* category;
        QComboBox* components;
        QPushButton* refresh;
    };
    const Group& Generators() const { return generators_; }
    const Group& Linearizers() const { return linearizers_; }
    QPushButton* ExecuteButton() const { return execute_; }
    QCheckBox* MakeTreeBox() const { return makeTree_; }
    QCheckBox* InvokeExecutorBox() const { return invokeExecutor_; }
    QTabWidget* Pages() const { return pages_; }
    // The grid of a page, or the tree of "DependencyTree".
    QTreeWidget* List(TBuildTaskViewerModel::Page page) const { return lists_[static_cast<int>(page)]; }

private:
    Group MakeGroup(const char* caption, QVBoxLayout* into);
    void Refresh(const Group& group, TBuildTaskViewerModel::ComponentChoice& choice);
    void Execute();
    void ShowModel();

    TBuildTaskViewerModel& model_;
    Group generators_{};
    Group linearizers_{};
    QPushButton* execute_;
    QCheckBox* makeTree_;
    QCheckBox* invokeExecutor_;
    QTabWidget* pages_;
    QTreeWidget* lists_[4];
};

// Shows the viewer modally; installed with SetBuildTaskViewerRunner.
void RunBuildTaskViewer(TBuildTaskViewerModel& model);

}  // namespace vessaro
