#pragma once
// The forest builder: collects (ancestor, descendant) name pairs in any order
// into trees, and cuts the diagram of one name out of them.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/string_list.h"
#include "sourceanalysis/diagram/tree_node.h"

namespace vessaro {

class TL1TreeStructureBuilder {
public:
    TL1TreeStructureBuilder();
    // Frees every tree.
    virtual ~TL1TreeStructureBuilder();
    TL1TreeStructureBuilder(const TL1TreeStructureBuilder&) = delete;
    TL1TreeStructureBuilder& operator=(const TL1TreeStructureBuilder&) = delete;

    virtual std::unique_ptr<TqsTreeNode> CreateNode(const std::string& name) const;

    // The nodes without a parent (owned) and those with one, each sorted by
    // name ignoring case.
    const TStringList& Roots() const { return roots_; }
    const TStringList& Members() const { return members_; }

    // Looks in the roots first, then in the members; null when absent.
    TqsTreeNode* FindRootOrNode(std::string_view name);
    bool LastFoundAsRoot() const { return lastFoundAsRoot_; }

    // Hangs the child below the parent, making either when it is new; a
    // name seen only as a parent is a root. A pair that would break the tree
    // (the child is the parent or one of its ancestors, or already has a
    // parent) is skipped with a warning; the child then stays where it is,
    // or becomes a root of its own.
    void AddPair(const std::string& parentName, const std::string& childName);
    // Moves a root to the members; a node that is not a root raises.
    void NodeIsNoLongerRoot(TqsTreeNode* node);

    // Fills the target (an empty root) with fresh copies of the tree's root,
    // the single chain of the name's ancestors, the named node and its
    // whole subtree. An unknown name raises, and so does a diagram deeper
    // than kMaxStoredTreeDepth levels, naming the node.
    void BuildSubTreeFor(TqsTreeNode& target, const std::string& name);

private:
    TStringList roots_;
    TStringList members_;
    bool lastFoundAsRoot_ = false;
};

// The same with nodes that carry a rectangle.
class TL1TreeDiagramStructureBuilder : public TL1TreeStructureBuilder {
public:
    std::unique_ptr<TqsTreeNode> CreateNode(const std::string& name) const override;
};

}  // namespace vessaro
