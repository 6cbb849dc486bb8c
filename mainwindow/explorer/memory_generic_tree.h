#pragma once
// A generic tree over a tree held in memory: the same items a tree control
// has (text, image, selected image, expanded flag, children), for the tool
// that prints a built tree and for tests of the builder and the handlers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/actions/generic_trees.h"

namespace vessaro {

struct MemoryTreeItem {
    std::string text;
    int imageIndex = -1;
    int selectedImageIndex = -1;
    bool expanded = false;
    MemoryTreeItem* parent = nullptr;
    std::vector<std::unique_ptr<MemoryTreeItem>> children;
    // Deep-released and dropped when the item goes.
    IntfPtr<IqsGenericTreeNode> node;

    MemoryTreeItem() = default;
    MemoryTreeItem(const MemoryTreeItem&) = delete;
    MemoryTreeItem& operator=(const MemoryTreeItem&) = delete;
    ~MemoryTreeItem();
};

// The control: top-level items, the selected item and a change event that
// runs after every deletion of items.
struct MemoryTreeControl {
    std::vector<std::unique_ptr<MemoryTreeItem>> items;
    MemoryTreeItem* selected = nullptr;
    int updateCount = 0;
    std::function<void()> onDeletion;

    // Deletes the items (all of them, or the children of one item).
    void DeleteItems(std::vector<std::unique_ptr<MemoryTreeItem>>& list);
};

class TqsGenericTree_Memory final : public TInterfacedObject, public virtual IqsGenericTree {
public:
    IntfPtr<IqsGenericTreeNode> GetRootNode() override;
    void* GetControl() override { return control_; }
    IntfPtr<IqsGenericTreeNode> GetSelectedNode() override;
    void SelectNode(IqsGenericTreeNode* node) override;
    IntfPtr<IqsInfoNodeTreeSchema> GetSchema() override { return schema_; }
    // The control is a MemoryTreeControl that outlives the attachment.
    void Attach(void* control, IntfPtr<IqsInfoNodeTreeSchema> schema) override;
    void Clear() override;
    void Detach() override;
    void DeepRelease() override { Detach(); }
    void BeginUpdate() override;
    void EndUpdate() override;
    bool IsClearing() override { return clearing_; }

private:
    MemoryTreeControl& Control();

    MemoryTreeControl* control_ = nullptr;
    IntfPtr<IqsGenericTreeNode> root_;
    IntfPtr<IqsInfoNodeTreeSchema> schema_;
    bool clearing_ = false;
};

}  // namespace vessaro
