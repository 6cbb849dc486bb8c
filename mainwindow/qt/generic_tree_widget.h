#pragma once
// A generic tree on a tree widget: every info node the builder makes is one
// item, which holds its generic node; deleting the item deep-releases the
// node and so its info node. The items show the images of the application's
// 16 by 16 image list when one is given. A rebuild is one update block with
// the wait cursor.

#include <QTreeWidget>

#include "framework/actions/generic_trees.h"
#include "framework/images/image_list_control.h"
#include "mainwindow/explorer/generic_tree_base.h"

namespace vessaro {

// The item kind the generic tree makes.
class GenericTreeWidgetItem final : public QTreeWidgetItem {
public:
    GenericTreeWidgetItem() = default;
    ~GenericTreeWidgetItem() override;
    IntfPtr<IqsGenericTreeNode> node;
};

// The control is a QTreeWidget.
class TqsGenericTree_TreeWidget final : public GenericTreeOn<QTreeWidget> {
public:
    // The images of the items' image indexes; may be nil (no images).
    explicit TqsGenericTree_TreeWidget(const ImageListControl* images = nullptr);

    IntfPtr<IqsGenericTreeNode> GetSelectedNode() override;
    void SelectNode(IqsGenericTreeNode* node) override;
    void BeginUpdate() override;
    void EndUpdate() override;

    QTreeWidget& Widget() { return Attached(); }
    // Gives the item the images of the class's runtime info.
    void SetItemImages(QTreeWidgetItem& item, IqsWriteableInfoNodeClass& nodeClass);

private:
    IntfPtr<IqsGenericTreeNode> MakeRoot(const IntfPtr<IqsWriteableInfoNode>& rootNode) override;
    void ClearControl(QTreeWidget& widget) override { widget.clear(); }

    int updates_ = 0;
    const ImageListControl* images_;
};

}  // namespace vessaro
