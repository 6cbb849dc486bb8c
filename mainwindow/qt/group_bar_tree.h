#pragma once
// A generic tree on one group of a group bar (a tool box whose pages are
// lists): a one-level list, one item per info node, each holding its
// generic node; deleting an item deep-releases it. And the routine that
// makes one group per mini-tool tree definition.

#include <QListWidget>
#include <QToolBox>
#include <functional>

#include "framework/actions/generic_trees.h"
#include "framework/images/image_list_control.h"

namespace vessaro {

class GroupBarListItem final : public QListWidgetItem {
public:
    GroupBarListItem() = default;
    ~GroupBarListItem() override;
    IntfPtr<IqsGenericTreeNode> node;
};

class TqsGenericTree_GroupBar final : public TInterfacedObject, public virtual IqsGenericTree {
public:
    explicit TqsGenericTree_GroupBar(const ImageListControl* images = nullptr) : images_(images) {}

    IntfPtr<IqsGenericTreeNode> GetRootNode() override;
    void* GetControl() override { return list_; }
    IntfPtr<IqsGenericTreeNode> GetSelectedNode() override;
    void SelectNode(IqsGenericTreeNode* node) override;
    IntfPtr<IqsInfoNodeTreeSchema> GetSchema() override { return schema_; }
    // The control is the group's list, a page of a QToolBox.
    void Attach(void* control, IntfPtr<IqsInfoNodeTreeSchema> schema) override;
    void Clear() override;
    void Detach() override;
    void DeepRelease() override { Detach(); }
    void BeginUpdate() override;
    void EndUpdate() override;
    bool IsClearing() override { return clearing_; }

    QListWidget& List();
    // The group's caption in its tool box.
    QString Caption();
    void SetCaption(const QString& caption);
    const ImageListControl* Images() const { return images_; }

private:
    QListWidget* list_ = nullptr;
    IntfPtr<IqsGenericTreeNode> root_;
    IntfPtr<IqsInfoNodeTreeSchema> schema_;
    bool clearing_ = false;
    const ImageListControl* images_;
};

// For each schema in order: a new group with the schema's caption and a list
// (white text on a vertical gradient), a group-bar tree attached to it and
// added to the trees, then the callback with the list. The trees are not
// built here.
void FillGroupBarWithMiniTools(IqsInfoNodeTreeSchemas* schemas, IqsGenericTrees* trees, QToolBox* bar,
                               const std::function<void(QListWidget&)>& callback = {},
                               const ImageListControl* images = nullptr);

}  // namespace vessaro
