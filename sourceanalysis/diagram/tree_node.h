#pragma once
// A named persistent tree node: the browser keeps every inheritance diagram
// as a tree of these, keyed by class or interface name. A node owns its
// children, which stay sorted by name ignoring case, so they can be found by
// binary search.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/string_list.h"
#include "foundation/persistence/persistent_object.h"

namespace vessaro {

// Deepest nesting a stored tree may have; a deeper one is refused on
// reading (inheritance trees are a few dozen levels deep at most).
inline constexpr int kMaxStoredTreeDepth = 1000;

class TqsTreeNode : public TqsNamedPersistentObject {
public:
    static constexpr std::string_view kClassName = "TqsTreeNode";

    TqsTreeNode() = default;
    explicit TqsTreeNode(std::string name) : TqsNamedPersistentObject(std::move(name)) {}
    // Frees the whole subtree.
    ~TqsTreeNode() override;

    std::string_view ClassName() const override { return kClassName; }

    // Null for a root.
    TqsTreeNode* Parent() const { return parent_; }
    int ChildCount() const { return children_.Count(); }
    // 0-based, in alphabetical order.
    TqsTreeNode* GetChild(int index) const;
    // Binary search ignoring case; index is where the name is or would be.
    bool FindChild(std::string_view name, int& index) const;

    // Takes the node under its name, re-sorts the children and becomes the
    // node's parent. Equal names are accepted.
    TqsTreeNode* AddChild(std::unique_ptr<TqsTreeNode> node);
    // AddChild unless a child of that name exists; true when the node was
    // taken. A node that was not taken stays with the caller.
    bool AddChildIfAbsent(std::unique_ptr<TqsTreeNode>& node);

    // Adds (name, node) for this node and then every node of each child
    // subtree, in child order.
    void CollectAll(TStringList* strings);
    // Adds (name, node) for every node of the subtree without children.
    void CollectLeaves(TStringList* strings);
    // The first descendant (not this node), depth-first in child order,
    // whose name equals the text ignoring case; null when none.
    TqsTreeNode* FindDescendant(std::string_view name) const;

    // Copies the name, then the children.
    void DeepAssign(const TqsTreeNode& source);
    // Adds copies of the source's child subtrees, made with CreateNode;
    // existing children stay. Copying a node into itself raises.
    void DeepAssignChildren(const TqsTreeNode& source);
    // A new node of this node's own class.
    virtual std::unique_ptr<TqsTreeNode> CreateNode(const std::string& name) const;

    // The name, ReadWriteExtra, then ReadWriteChildren.
    void ReadWrite(IqsFiler& filer) override;

protected:
    virtual void ReadWriteExtra(IqsFiler& filer);
    // The children as a keyed object list of TqsTreeNode.
    virtual void ReadWriteChildren(IqsFiler& filer);
    // The children as a keyed object list of the item class; read children
    // are added under their names.
    void ReadWriteChildrenOf(IqsFiler& filer, const PersistentClass& itemClass);

private:
    void CopyChildrenFrom(const TqsTreeNode& source);
    bool IsInSubtreeOf(const TqsTreeNode& node) const;

    TqsTreeNode* parent_ = nullptr;
    TStringList children_;
};

}  // namespace vessaro
