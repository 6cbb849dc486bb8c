#pragma once
// A generic tree on a tree widget: every info node the builder makes is one
// item, which holds its generic node; deleting the item deep-releases the
// node and so its info node. The items show the images of the application's
// 16 by 16 image list when one is given. A rebuild is one update block with
// the wait cursor.

#include <QTreeWidget>

#include "framework/actions/generic_trees.h"
#include "framework/images/image_list_control.h"

namespace vessaro {

// The item kind the generic tree makes.
class GenericTreeWidgetItem final : public QTreeWidgetItem {
public:
    GenericTreeWidgetItem() = default;
    ~GenericTreeWidgetItem() override;
    IntfPtr<IqsGenericTreeNode> node;
};

class TqsGenericTree_TreeWidget final : public TInterfacedObject, public virtual IqsGenericTree {
public:
    // The images of the items' image indexes; may be nil (no images).
    explicit TqsGenericTree_TreeWidget(const ImageListControl* images = nullptr) : images_(images) {}

    IntfPtr<IqsGenericTreeNode> GetRootNode() override;
    void* GetControl() override { return control_; }
    IntfPtr<IqsGenericTreeNode> GetSelectedNode() override;
    void SelectNode(IqsGenericTreeNode* node) override;
    IntfPtr<IqsInfoNodeTreeSchema> GetSchema() override { return schema_; }
    // The control is a QTreeWidget.
    void Attach(void* control, IntfPtr<IqsInfoNodeTreeSchema> schema) override;
    void Clear() override;
    void Detach() override;
    void DeepRelease() override { Detach(); }
    void BeginUpdate() override;
    void EndUpdate() override;
    bool IsClearing() override { return clearing_; }

    QTreeWidget& Widget();
    // Gives the item the images of the class's runtime info.
    void SetItemImages(QTreeWidgetItem& item, IqsWriteableInfoNodeClass& nodeClass);

private:
    QTreeWidget* control_ = nullptr;
    IntfPtr<IqsGenericTreeNode> root_;
    IntfPtr<IqsInfoNodeTreeSchema> schema_;
    bool clearing_ = false;
    int updates_ = 0;
    const ImageListControl* images_;
};

}  // namespace vessaro
