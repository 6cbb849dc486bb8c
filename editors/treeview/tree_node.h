#pragma once
// A node of the virtual tree view. Each node keeps the width and height of
// its visible subtree, updated incrementally as nodes expand and collapse,
// so the control finds rows by pixel offset without walking the tree.
// A node owns its children; the root is owned by the control.

#include <memory>
#include <vector>

namespace vessaro {

class TqsCustomVirtualTreeview;

class TqsVirtualTreeNode {
public:
    TqsVirtualTreeNode() = default;
    TqsVirtualTreeNode(const TqsVirtualTreeNode&) = delete;
    TqsVirtualTreeNode& operator=(const TqsVirtualTreeNode&) = delete;
    virtual ~TqsVirtualTreeNode();

    TqsVirtualTreeNode* GetParent() const { return parent_; }
    TqsCustomVirtualTreeview* GetTree() const { return tree_; }
    bool IsExpanded() const { return expanded_ != 0; }
    int GetLevel() const { return level_; }
    // The widest row and the total height of the node's visible subtree.
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    // For the node creator and the provider.
    void* Data = nullptr;

    virtual int GetOwnWidth();
    virtual int GetOwnHeight();
    void Recalc();
    void RecalcAll();
    void ChildChanged(TqsVirtualTreeNode* child, int oldChildHeight, int oldChildWidth);
    virtual void Repopulate();
    void Invalidate();

    // Takes ownership; sets the child's parent, tree and level.
    TqsVirtualTreeNode* AddChild(std::unique_ptr<TqsVirtualTreeNode> child);
    void Expand(bool recursive);
    void Collapse(bool recursive);
    void FreeChildren();
    void MakeVisible();
    int GetAbsoluteTop() const;

    int GetChildCount() const { return static_cast<int>(children_.size()); }
    TqsVirtualTreeNode* GetChild(int index) const { return children_[static_cast<std::size_t>(index)].get(); }
    TqsVirtualTreeNode* GetFirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
    TqsVirtualTreeNode* GetLastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
    int GetIndexInParent() const { return index_; }
    bool IsRoot() const { return parent_ == nullptr; }
    bool IsLastChild() const;
    bool IsFocused() const;
    bool IsFullyVisible() const;
    // Whether `ancestor` is this node or lies above it.
    bool IsBelowOrSame(const TqsVirtualTreeNode* ancestor) const;

protected:
    friend class TqsCustomVirtualTreeview;
    void SetExpandedFlag(bool value, bool recursive);

    TqsVirtualTreeNode* parent_ = nullptr;
    TqsCustomVirtualTreeview* tree_ = nullptr;
    unsigned char expanded_ = 0;
    int level_ = 0;
    int width_ = 0;
    int height_ = 0;
    int index_ = 0;
    std::vector<std::unique_ptr<TqsVirtualTreeNode>> children_;
};

// The invisible node above the first level: no row, no size of its own.
class TqsVirtualRootTreeNode : public TqsVirtualTreeNode {
public:
    explicit TqsVirtualRootTreeNode(TqsCustomVirtualTreeview* tree);
    int GetOwnWidth() override { return 0; }
    int GetOwnHeight() override { return 0; }
    // Not supported: shows the not-implemented notice and stops silently.
    void Repopulate() override;
};

}  // namespace vessaro
