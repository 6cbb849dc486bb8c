/*
 * Builds, searches, copies, frees and files trees of named nodes. A node keeps its children as
 * plain pointers in a string list keyed by name and frees them by hand: ownership enters through
 * AddChild or reading and ends in the destructor. FindChild relies on the list being sorted, so
 * both ways in keep it in order. Copying and reading create nodes through virtual methods, which
 * is how a derived class gets children of its own class.
 */
#include "sourceanalysis/diagram/tree_node.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/persistence/filer.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1Tree";

// Nesting of the tree being read on this thread.
thread_local int readingDepth = 0;

// Counts one level of nesting for as long as it lives. When the constructor throws, the destructor
// does not run, so the count is taken back first; otherwise later reads on this thread would start
// too deep. With a limit of 1000, the 1001st nested level is refused.
class TReadingDepthScope {
public:
    TReadingDepthScope() {
        if (++readingDepth > kMaxStoredTreeDepth) {
            --readingDepth;
            throw E_QSPersistentObjects("The stored data is damaged: a tree nested deeper than " +
                                        std::to_string(kMaxStoredTreeDepth) + " levels was read.");
        }
    }
    ~TReadingDepthScope() { --readingDepth; }
    TReadingDepthScope(const TReadingDepthScope&) = delete;
    TReadingDepthScope& operator=(const TReadingDepthScope&) = delete;
};

}  // namespace

TqsTreeNode::~TqsTreeNode() {
    // Each node loses its children before it is deleted, so freeing a deep
    // tree takes no stack.
    std::vector<TqsTreeNode*> pending;
    // The pointers are saved before Clear, because the list is what holds them. A node deleted
    // below has an empty list by then, so its own destructor finds nothing to do.
    for (int i = 0; i < children_.Count(); ++i) pending.push_back(GetChild(i));
    children_.Clear();
    while (!pending.empty()) {
        TqsTreeNode* node = pending.back();
        pending.pop_back();
        for (int i = 0; i < node->children_.Count(); ++i) pending.push_back(node->GetChild(i));
        node->children_.Clear();
        delete node;
    }
}

TqsTreeNode* TqsTreeNode::GetChild(int index) const { return static_cast<TqsTreeNode*>(children_.Objects(index)); }

bool TqsTreeNode::FindChild(std::string_view name, int& index) const { return children_.Find(name, index); }

TqsTreeNode* TqsTreeNode::AddChild(std::unique_ptr<TqsTreeNode> node) {
    QS_ASSERT(node != nullptr, kUnit);
    // After the last child of an equal name: the place a stable re-sort of
    // the appended list gives it.
    const std::string name = node->GetName();
    auto& items = children_.Items();
    // With children A, B, B, a new B goes to index 3, behind its equals.
    const auto place = std::upper_bound(
        items.begin(), items.end(), name,
        [this](const std::string& n, const auto& item) { return children_.Compare(n, item.text) < 0; });
    // The node is released only after the list holds it, so an exception from Insert still frees
    // it.
    children_.Insert(static_cast<int>(place - items.begin()), name, node.get());
    node->parent_ = this;
    return node.release();
}

bool TqsTreeNode::AddChildIfAbsent(std::unique_ptr<TqsTreeNode>& node) {
    QS_ASSERT(node != nullptr, kUnit);
    int index = 0;
    // Returning before the move leaves the caller's pointer as it was.
    if (FindChild(node->GetName(), index)) return false;
    AddChild(std::move(node));
    return true;
}

void TqsTreeNode::CollectAll(TStringList* strings) {
    QS_ASSERT(strings != nullptr, kUnit);
    strings->Add(GetName(), this);
    for (int i = 0; i < ChildCount(); ++i) GetChild(i)->CollectAll(strings);
}

void TqsTreeNode::CollectLeaves(TStringList* strings) {
    QS_ASSERT(strings != nullptr, kUnit);
    // A node without children is its own leaf, so a lone root adds itself.
    if (ChildCount() == 0) {
        strings->Add(GetName(), this);
        return;
    }
    for (int i = 0; i < ChildCount(); ++i) GetChild(i)->CollectLeaves(strings);
}

// A child is tested before its descendants, and those before the next sibling. Names are sorted
// among siblings alone, so this search cannot halve its way down as FindChild does.
TqsTreeNode* TqsTreeNode::FindDescendant(std::string_view name) const {
    for (int i = 0; i < ChildCount(); ++i) {
        TqsTreeNode* child = GetChild(i);
        if (EqualText(child->GetName(), name)) return child;
        if (TqsTreeNode* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

void TqsTreeNode::DeepAssign(const TqsTreeNode& source) {
    SetName(source.GetName());
    DeepAssignChildren(source);
}

void TqsTreeNode::DeepAssignChildren(const TqsTreeNode& source) {
    if (&source == this)
        RaiseUnknownError(std::string(ClassName()) + ".DeepAssing",
                          "Can't DeepAssign to itself. NodeName=" + GetName());
    // When B is a child of A and takes the children of A, the snapshot holds one B without
    // children, and the result is A, B, B in a line. The node itself was ruled out above, so the
    // test can start at the parent.
    if (IsInSubtreeOf(source)) {
        // The copies would land inside the subtree being copied and be
        // copied again without end: copy a snapshot of it instead.
        const std::unique_ptr<TqsTreeNode> snapshot = CreateNode(source.GetName());
        snapshot->CopyChildrenFrom(source);
        CopyChildrenFrom(*snapshot);
        return;
    }
    CopyChildrenFrom(source);
}

void TqsTreeNode::CopyChildrenFrom(const TqsTreeNode& source) {
    for (int i = 0; i < source.ChildCount(); ++i) {
        const TqsTreeNode* child = source.GetChild(i);
        // The new node comes from the receiving side's CreateNode, so the copy has the class of
        // the target and not that of the source. It is attached first and then filled, one
        // recursion per level.
        AddChild(CreateNode(child->GetName()))->CopyChildrenFrom(*child);
    }
}

bool TqsTreeNode::IsInSubtreeOf(const TqsTreeNode& node) const {
    for (const TqsTreeNode* p = parent_; p != nullptr; p = p->parent_)
        if (p == &node) return true;
    return false;
}

std::unique_ptr<TqsTreeNode> TqsTreeNode::CreateNode(const std::string& name) const {
    return std::make_unique<TqsTreeNode>(name);
}

void TqsTreeNode::ReadWrite(IqsFiler& filer) {
    // Made only for reading, but declared out here so that it lasts until the method returns and
    // still counts while the children are read.
    std::optional<TReadingDepthScope> depth;
    if (filer.IsReading()) depth.emplace();
    TqsNamedPersistentObject::ReadWrite(filer);
    ReadWriteExtra(filer);
    ReadWriteChildren(filer);
}

void TqsTreeNode::ReadWriteExtra(IqsFiler&) {}

void TqsTreeNode::ReadWriteChildren(IqsFiler& filer) { ReadWriteChildrenOf(filer, PersistentClassOf<TqsTreeNode>); }

void TqsTreeNode::ReadWriteChildrenOf(IqsFiler& filer, const PersistentClass& itemClass) {
    if (!filer.IsReading()) {
        filer.HandleKeyedObjectList(&children_, itemClass);
        return;
    }
    // Read into a list of its own, then taken over and sorted, so the
    // children stay in order and know their parent whatever order the data
    // holds.
    TStringList read;
    try {
        filer.HandleKeyedObjectList(&read, itemClass);
    } catch (...) {
        // The list does not free its objects, so nodes read before the failure are deleted here.
        for (int i = 0; i < read.Count(); ++i) delete read.Objects(i);
        throw;
    }
    for (int i = 0; i < read.Count(); ++i) {
        static_cast<TqsTreeNode*>(read.Objects(i))->parent_ = this;
        children_.Add(read[i], read.Objects(i));
    }
    // One sort after the last child is enough, but FindChild must not be used on this node before
    // it.
    children_.Sort();
}

}  // namespace vessaro
