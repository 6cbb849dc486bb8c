#pragma once
// The objects viewer, a developer's window: the total number of instances
// above the tree of namespaces and their object types with their counts;
// FullExpand opens every namespace. It draws a TQ4XObjectsViewerModel.

#include <QDialog>

#include "objectmodel/viewer/objects_viewer.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace vessaro {

class TObjectsViewerWindow final : public QDialog {
public:
    explicit TObjectsViewerWindow(const TQ4XObjectsViewerModel& model, QWidget* parent = nullptr);

    QPushButton* FullExpandButton() const { return fullExpand_; }
    QLineEdit* InstanceCount() const { return instanceCount_; }
    QTreeWidget* Tree() const { return tree_; }

private:
    QPushButton* fullExpand_;
    QLineEdit* instanceCount_;
    QTreeWidget* tree_;
};

class TQtObjectsViewerView final : public IObjectsViewerView {
public:
    void ShowModal(TQ4XObjectsViewerModel& model) override;
};

}  // namespace vessaro
