// The forest builder: pairs to trees, and one diagram cut out of a tree.

#include "browser/diagrams/tree_structure_builder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/logging/logger.h"
#include "sourceanalysis/diagram/tree_diagram_node.h"

namespace vessaro {

namespace {

// Names are unique in both lists, so inserting at the searched place keeps
// them sorted.
void InsertSorted(TStringList& list, const std::string& name, TqsTreeNode* node) {
    int index = 0;
    list.Find(name, index);
    list.Insert(index, name, node);
}

// Climbs from the second node through its parents, counting that node itself. With A above B above
// C, asking whether A is an ancestor of C visits C, B and A and answers true; asking whether C is
// one of A visits A alone and answers false.
bool IsSelfOrAncestor(const TqsTreeNode* node, const TqsTreeNode* of) {
    for (const TqsTreeNode* p = of; p != nullptr; p = p->Parent())
        if (p == node) return true;
    return false;
}

// Levels of the subtree below the node and the node itself, walked without
// recursion.
int SubtreeLevels(const TqsTreeNode* node) {
    // A leaf gives 1. The pending nodes lie in a vector because AddPair sets no limit on depth, so
    // a long chain must not use up the call stack before BuildSubTreeFor can refuse it.
    int deepest = 0;
    std::vector<std::pair<const TqsTreeNode*, int>> pending{{node, 1}};
    while (!pending.empty()) {
        auto [current, level] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, level);
        for (int i = 0; i < current->ChildCount(); ++i) pending.emplace_back(current->GetChild(i), level + 1);
    }
    return deepest;
}

}  // namespace

TL1TreeStructureBuilder::TL1TreeStructureBuilder() = default;

// Deletes the roots alone: a member belongs to the parent it was hung under and goes with it, so
// deleting the members as well would free them twice.
TL1TreeStructureBuilder::~TL1TreeStructureBuilder() {
    for (int i = 0; i < roots_.Count(); ++i) delete roots_.Objects(i);
}

std::unique_ptr<TqsTreeNode> TL1TreeStructureBuilder::CreateNode(const std::string& name) const {
    return std::make_unique<TqsTreeNode>(name);
}

TqsTreeNode* TL1TreeStructureBuilder::FindRootOrNode(std::string_view name) {
    int index = 0;
    lastFoundAsRoot_ = roots_.Find(name, index);
    if (lastFoundAsRoot_) return static_cast<TqsTreeNode*>(roots_.Objects(index));
    if (members_.Find(name, index)) return static_cast<TqsTreeNode*>(members_.Objects(index));
    return nullptr;
}

void TL1TreeStructureBuilder::AddPair(const std::string& parentName, const std::string& childName) {
    TqsTreeNode* child = FindRootOrNode(childName);
    // Read before the parent is looked up, since each lookup overwrites the flag.
    const bool childIsRoot = LastFoundAsRoot();
    TqsTreeNode* parent = FindRootOrNode(parentName);
    std::string refusal;
    // A name paired with itself is caught first, whether or not it is known yet. Repeating an
    // accepted pair also ends in a refusal, because the child has a parent by then.
    if (EqualText(parentName, childName))
        refusal = childName + " names itself as its ancestor";
    else if (child != nullptr && !childIsRoot)
        refusal = childName + " already has the ancestor " + child->Parent()->GetName() + "; " + parentName +
                  " is ignored";
    else if (child != nullptr && parent != nullptr && IsSelfOrAncestor(child, parent))
        refusal = childName + " would descend from its own descendant " + parentName;
    if (!refusal.empty()) {
        Logger().LogDevWarning("Skipped the ancestor pair (" + parentName + ", " + childName + "): " + refusal + ".");
        // Only a name paired with itself gets here without a node, as the other refusals need an
        // existing child. It becomes a root so that the name is still found later.
        if (child == nullptr) InsertSorted(roots_, childName, CreateNode(childName).release());
        return;
    }
    std::unique_ptr<TqsTreeNode> created;
    if (child == nullptr) {
        created = CreateNode(childName);
        child = created.get();
        InsertSorted(members_, childName, child);
    } else {
        // From here until the parent adopts it, the child is in no list that the destructor frees.
        NodeIsNoLongerRoot(child);
    }
    // A new parent starts as a root even if a later pair gives it an ancestor. After (B, C), the
    // pair (A, B) makes A a root and moves B to the members with C still below it.
    if (parent == nullptr) {
        parent = CreateNode(parentName).release();
        InsertSorted(roots_, parentName, parent);
    }
    // The child is new or was a root, so no parent holds it yet.
    std::unique_ptr<TqsTreeNode> owned = created ? std::move(created) : std::unique_ptr<TqsTreeNode>(child);
    if (!parent->AddChildIfAbsent(owned)) RaiseUnknownError("TL1TreeStructureBuilder.AddPair", "Two children named " + childName + " under " + parentName + ".");
}

void TL1TreeStructureBuilder::NodeIsNoLongerRoot(TqsTreeNode* node) {
    int index = 0;
    // Compares the pointer as well as the name, so a different node that merely shares a root's
    // name is rejected.
    if (node == nullptr || !roots_.Find(node->GetName(), index) || roots_.Objects(index) != node)
        RaisePreconditionViolated("TL1TreeStructureBuilder.NodeIsNoLongerRoot",
                                  "The argument node named: " + (node ? node->GetName() : std::string()) +
                                      " was not a root node!");
    // Only the lists change here; the caller must hang the node under a parent afterwards.
    roots_.Delete(index);
    InsertSorted(members_, node->GetName(), node);
}

void TL1TreeStructureBuilder::BuildSubTreeFor(TqsTreeNode& target, const std::string& name) {
    const TqsTreeNode* found = FindRootOrNode(name);
    if (found == nullptr)
        RaiseUnknownError("TL1TreeStructureBuilder.BuildSubTreeFor",
                          "Couldn't find node named: " + name + " in tree.");
    // Counts the levels the copy will have, before the target is touched. A name with two
    // ancestors and a subtree of three levels gives 2 + 3 = 5. Other branches of the tree are not
    // copied and do not count.
    int ancestors = 0;
    for (const TqsTreeNode* p = found->Parent(); p != nullptr; p = p->Parent()) ++ancestors;
    const int levels = ancestors + SubtreeLevels(found);
    if (levels > kMaxStoredTreeDepth)
        RaiseUnknownError("TL1TreeStructureBuilder.BuildSubTreeFor",
                          "The diagram of " + name + " has " + std::to_string(levels) +
                              " levels; diagrams deeper than " + std::to_string(kMaxStoredTreeDepth) +
                              " levels are not drawn.");
    if (found->Parent() == nullptr) {
        target.DeepAssign(*found);
        return;
    }
    std::unique_ptr<TqsTreeNode> chain = target.CreateNode("");
    chain->DeepAssign(*found);
    const TqsTreeNode* x = found;
    // Wraps the copy in one ancestor after another and stops below the tree's root, whose part the
    // target itself plays. For D in A, B, C, D the chain grows to C over D, then B over C; the
    // target then takes B as its child and A as its name.
    while (x->Parent()->Parent() != nullptr) {
        std::unique_ptr<TqsTreeNode> above = target.CreateNode(x->Parent()->GetName());
        above->AddChild(std::move(chain));
        chain = std::move(above);
        x = x->Parent();
    }
    target.AddChild(std::move(chain));
    target.SetName(x->Parent()->GetName());
}

// AddPair makes its nodes through this virtual method, so overriding it is enough to change the
// node type of the whole forest.
std::unique_ptr<TqsTreeNode> TL1TreeDiagramStructureBuilder::CreateNode(const std::string& name) const {
    return std::make_unique<TqsTreeDiagramNode>(name);
}

}  // namespace vessaro
