// The generic tree over a tree in memory and its node wrappers.

#include "mainwindow/explorer/memory_generic_tree.h"

#include "foundation/base/errors.h"
#include "framework/actions/info_nodes.h"
#include "mainwindow/explorer/generic_tree_node_base.h"

namespace vessaro {

namespace {
// Keeps a generic tree as nested lists of items in memory. An item owns its children and holds its
// wrapper, the wrapper points back at the item without owning it, and wrapper and info node refer
// to each other. NewNode ties these three together, for top-level items and for children alike.
// Items are deleted through DeleteItems, and the item's destructor then breaks the cycle between
// wrapper and info node. Attach has to come first, since building, clearing and updating all
// assert a control.
const char* const kUnit = "QS_Q4XInfoNodeSystem_Memory";

// A new item for the info node, with its class's Text and images.
std::unique_ptr<MemoryTreeItem> NewItem(IqsWriteableInfoNode& node, MemoryTreeItem* parent) {
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = node.GetClass();
    QS_ASSERT(nodeClass, kUnit);
    auto item = std::make_unique<MemoryTreeItem>();
    // Stays empty when the class has no Text, which is what makes the builder's AddNode ask the
    // text provider.
    item->text = nodeClass->GetText();
    item->imageIndex = nodeClass->GetRuntimeInfo()->GetImageIndex();
    item->selectedImageIndex = nodeClass->GetRuntimeInfo()->GetDisplayImageIndex();
    item->parent = parent;
    return item;
}

// The wrapper of one item. It holds the item by a plain pointer, so whoever keeps a wrapper after
// its item is deleted must not ask it for text, children or expanded state.
class TMemoryNode final : public TqsGenericTreeNodeBase {
public:
    TMemoryNode(IntfPtr<IqsWriteableInfoNode> infoNode, IntfPtr<IqsGenericTree> tree, MemoryTreeItem* item)
        : TqsGenericTreeNodeBase(std::move(infoNode), std::move(tree)), item_(item) {
        QS_ASSERT(item_, kUnit);
    }
    std::string GetText() override { return item_->text; }
    void SetText(const std::string& text) override { item_->text = text; }
    // Goes through the control so that the selection is corrected and the deletion event runs.
    void DeleteChildren() override { Control().DeleteItems(item_->children); }
    IntfPtr<IqsWriteableInfoNodeClass> GetNodeClass() override {
        // Null once DeepRelease has dropped the info node.
        return infoNode_ ? infoNode_->GetClass() : nullptr;
    }
    IntfPtr<IqsGenericTreeNode> AddChild(IqsWriteableInfoNode* node) override {
        QS_ASSERT(node, kUnit);
        return Attach(item_->children, item_, *node);
    }
    IntfPtr<IqsGenericTreeNode> GetParent() override {
        QS_ASSERT(item_->parent, kUnit);
        return item_->parent->node;
    }
    void* GetControlNode() override { return item_; }
    IntfPtr<IqsGenericTreeNode> FindByNodeClass(IqsWriteableInfoNodeClass* nodeClass) override {
        // Classes are compared by address, so an equal definition in another object does not
        // match.
        if (GetNodeClass().get() == nodeClass) return IntfPtr<IqsGenericTreeNode>(this);
        return FindInChildren(nodeClass);
    }
    bool GetExpanded() override { return item_->expanded; }
    void SetExpanded(bool expanded) override { item_->expanded = expanded; }
    int GetChildCount() override { return static_cast<int>(item_->children.size()); }
    IntfPtr<IqsGenericTreeNode> GetChild(int index) override {
        // An index out of range throws std::out_of_range. That covers negative ones: -1 becomes
        // the largest size_t.
        return item_->children.at(static_cast<size_t>(index))->node;
    }

    // A new last item of the list for the info node, with its wrapper.
    IntfPtr<IqsGenericTreeNode> Attach(std::vector<std::unique_ptr<MemoryTreeItem>>& list, MemoryTreeItem* parent,
                                       IqsWriteableInfoNode& node);

private:
    MemoryTreeControl& Control() {
        QS_ASSERT(tree_ && tree_->GetControl(), kUnit);
        return *static_cast<MemoryTreeControl*>(tree_->GetControl());
    }
    MemoryTreeItem* item_;
};

IntfPtr<IqsGenericTreeNode> NewNode(IqsGenericTree& tree, std::vector<std::unique_ptr<MemoryTreeItem>>& list,
                                    MemoryTreeItem* parent, IqsWriteableInfoNode& node) {
    list.push_back(NewItem(node, parent));
    // The plain pointer stays valid while the list grows, because the vector moves the owning
    // pointers and not the items.
    MemoryTreeItem* item = list.back().get();
    IntfPtr<IqsGenericTreeNode> wrapper(
        new TMemoryNode(IntfPtr<IqsWriteableInfoNode>(&node), IntfPtr<IqsGenericTree>(&tree), item));
    item->node = wrapper;
    // The builder finds the visual node of a parent through this link; without it, building below
    // the node would assert.
    node.SetTreeNode(wrapper);
    return wrapper;
}

IntfPtr<IqsGenericTreeNode> TMemoryNode::Attach(std::vector<std::unique_ptr<MemoryTreeItem>>& list,
                                                MemoryTreeItem* parent, IqsWriteableInfoNode& node) {
    QS_ASSERT(tree_, kUnit);
    return NewNode(*tree_, list, parent, node);
}

// The wrapper of the root, which has no item of its own: its children are the control's top-level
// items. Its text is fixed, it counts as expanded, and setting either does nothing, so the
// builder's restoring of the expanded state has no effect here.
class TMemoryRoot final : public TqsGenericTreeNodeBase {
public:
    TMemoryRoot(IntfPtr<IqsWriteableInfoNode> infoNode, IntfPtr<IqsGenericTree> tree)
        : TqsGenericTreeNodeBase(std::move(infoNode), std::move(tree)) {}
    std::string GetText() override { return "Root"; }
    void SetText(const std::string&) override {}
    // Clear also deletes the top-level items, but with IsClearing true while it happens.
    void DeleteChildren() override { tree_->Clear(); }
    IntfPtr<IqsWriteableInfoNodeClass> GetNodeClass() override { return nullptr; }
    IntfPtr<IqsGenericTreeNode> AddChild(IqsWriteableInfoNode* node) override {
        QS_ASSERT(node && tree_, kUnit);
        // The null parent marks a top-level item and ends the walk upwards in DeleteItems.
        return NewNode(*tree_, Control().items, nullptr, *node);
    }
    IntfPtr<IqsGenericTreeNode> GetParent() override { return nullptr; }
    void* GetControlNode() override { return nullptr; }
    IntfPtr<IqsGenericTreeNode> FindByNodeClass(IqsWriteableInfoNodeClass* nodeClass) override {
        // The root does not test itself, so a search for the definition's root class does not
        // return it.
        return FindInChildren(nodeClass);
    }
    bool GetExpanded() override { return true; }
    void SetExpanded(bool) override {}
    int GetChildCount() override { return static_cast<int>(Control().items.size()); }
    IntfPtr<IqsGenericTreeNode> GetChild(int index) override {
        return Control().items.at(static_cast<size_t>(index))->node;
    }

private:
    MemoryTreeControl& Control() {
        QS_ASSERT(tree_ && tree_->GetControl(), kUnit);
        return *static_cast<MemoryTreeControl*>(tree_->GetControl());
    }
};
}  // namespace

MemoryTreeItem::~MemoryTreeItem() {
    // Children go first, so their wrappers are released while this item is still whole.
    children.clear();
    if (node) {
        // Resetting the pointer alone would not be enough: wrapper and info node would keep each
        // other alive.
        node->DeepRelease();
        node.reset();
    }
}

void MemoryTreeControl::DeleteItems(std::vector<std::unique_ptr<MemoryTreeItem>>& list) {
    // The selection goes with its item.
    for (MemoryTreeItem* item = selected; item; item = item->parent)
        for (const std::unique_ptr<MemoryTreeItem>& candidate : list)
            if (candidate.get() == item) selected = nullptr;
    std::vector<std::unique_ptr<MemoryTreeItem>> gone;
    // The list is empty before the first item is destroyed, so code running during the deletion
    // does not see half-deleted items.
    gone.swap(list);
    gone.clear();
    // Runs after the items are gone, and also when the list was empty to begin with.
    if (onDeletion) onDeletion();
}

MemoryTreeControl& TqsGenericTree_Memory::Control() {
    QS_ASSERT(control_, kUnit);
    return *control_;
}

IntfPtr<IqsGenericTreeNode> TqsGenericTree_Memory::GetRootNode() {
    QS_ASSERT(control_, kUnit);
    return root_;
}

IntfPtr<IqsGenericTreeNode> TqsGenericTree_Memory::GetSelectedNode() {
    return control_ && control_->selected ? control_->selected->node : nullptr;
}

void TqsGenericTree_Memory::SelectNode(IqsGenericTreeNode* node) {
    if (!node || !control_) return;
    // The root has no control node, so selecting it leaves the selection as it was. The cast is
    // unchecked: the node must belong to a memory tree, and to this one for the selection to make
    // sense.
    if (void* item = node->GetControlNode()) control_->selected = static_cast<MemoryTreeItem*>(item);
}

void TqsGenericTree_Memory::Attach(void* control, IntfPtr<IqsInfoNodeTreeSchema> schema) {
    QS_ASSERT(control && schema, kUnit);
    control_ = static_cast<MemoryTreeControl*>(control);
    root_.reset();
    schema_ = std::move(schema);
    const IntfPtr<IqsWriteableInfoNodeClass> rootClass = schema_->GetRootClass();
    QS_ASSERT(rootClass, kUnit);
    const IntfPtr<IqsWriteableInfoNode> rootNode(new TqsInfoNode(rootClass));
    // The root holds the tree and the tree holds the root, so Detach or DeepRelease is needed
    // before the last outside reference goes.
    root_ = IntfPtr<IqsGenericTreeNode>(new TMemoryRoot(rootNode, IntfPtr<IqsGenericTree>(this)));
    rootNode->SetTreeNode(root_);
}

void TqsGenericTree_Memory::Clear() {
    MemoryTreeControl& control = Control();
    struct Restore {
        bool& flag;
        // Restores the former value rather than false, also after an exception. If the deletion
        // event calls Clear again, the flag stays true until the outer call ends.
        bool old;
        ~Restore() { flag = old; }
    } restore{clearing_, clearing_};
    clearing_ = true;
    control.DeleteItems(control.items);
}

// Leaves the items in the control. Clear has to be called before this if they are to go, because
// it asserts a control.
void TqsGenericTree_Memory::Detach() {
    if (!control_) return;
    schema_.reset();
    control_ = nullptr;
    if (root_) {
        // The local pointer keeps the root alive through its own DeepRelease. That call drops the
        // root's reference to this tree, possibly the last one, so no member is touched
        // afterwards.
        const IntfPtr<IqsGenericTreeNode> root = root_;
        root_.reset();
        root->DeepRelease();
    }
}

// A count, so update blocks can nest: after two begins and one end it is 1. The control must stay
// attached until the matching EndUpdate.
void TqsGenericTree_Memory::BeginUpdate() { ++Control().updateCount; }

void TqsGenericTree_Memory::EndUpdate() { --Control().updateCount; }

}  // namespace vessaro
