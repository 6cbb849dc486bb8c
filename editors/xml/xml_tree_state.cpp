// Saving and restoring the element tree's expanded nodes and focus.

#include "editors/xml/xml_tree_state.h"

#include "foundation/documents/document_element.h"
#include "foundation/host/wait_cursor.h"
#include "editors/xml/xml_element_tree.h"

namespace vessaro {

namespace {

const char* const kUnit = "xml_tree_state";

// Walks down through expanded nodes only and records each under its index in the parent. A
// collapsed child ends the walk there, so expanded nodes hidden below it are not remembered.
void RememberExpanded(TqsVirtualTreeNode* node, TqsXMLTreeviewExpandedState_Node& state) {
    for (int i = 0; i < node->GetChildCount(); ++i) {
        TqsVirtualTreeNode* child = node->GetChild(i);
        if (!child->IsExpanded()) continue;
        state.Children.push_back(std::make_unique<TqsXMLTreeviewExpandedState_Node>(i, *ElementOfNode(child)));
        RememberExpanded(child, *state.Children.back());
    }
}

// Looks for each remembered node at its old index and nowhere else: a sibling inserted before it
// makes the match fail unless the element now at that index bears the same names. A node that
// fails keeps FoundIndex -1 and its remembered descendants are not visited.
void ExpandMatching(TqsVirtualTreeNode* node, TqsXMLTreeviewExpandedState_Node& state) {
    for (const auto& stateChild : state.Children) {
        stateChild->FoundIndex = -1;
        if (stateChild->Index >= node->GetChildCount()) continue;
        TqsVirtualTreeNode* child = node->GetChild(stateChild->Index);
        if (!stateChild->Matches(*ElementOfNode(child))) continue;
        child->Expand(false);
        stateChild->FoundIndex = stateChild->Index;
        ExpandMatching(child, *stateChild);
    }
}

}  // namespace

TqsXMLTreeviewExpandedState_Node::TqsXMLTreeviewExpandedState_Node(int index, const TSGML_element& element)
    : Index(index), DisplayName(element.GetDisplayName()), InternedName(element.GetElementName()) {}

bool TqsXMLTreeviewExpandedState_Node::Matches(const TSGML_element& element) const {
    // The interned name is compared by identity, the display name by its text.
    return InternedName.get() == element.GetElementName() && DisplayName == element.GetDisplayName();
}

TqsXMLTreeviewExpandedState_Node* TqsXMLTreeviewExpandedState_Node::FindChildWithIndex(int index) const {
    for (const auto& child : Children)
        if (child->Index == index) return child.get();
    return nullptr;
}

// For callers to whom a missing state is a broken invariant; FindChildWithIndex answers nil
// instead.
TqsXMLTreeviewExpandedState_Node* TqsXMLTreeviewExpandedState_Node::MustFindChildWithIndex(int index) const {
    TqsXMLTreeviewExpandedState_Node* child = FindChildWithIndex(index);
    if (!child)
        RaiseInternalError("Unable to find StateNode with index: " + std::to_string(index),
                           "TqsXMLTreeviewExpandedState_Node.MustFindStateNodeChildWithIndex");
    return child;
}

void TqsXMLTreeviewExpandedState::SaveState(TqsCustomVirtualTreeview& tree) {
    TqsVirtualTreeNode* root = tree.GetRoot();
    QS_ASSERT(root, kUnit);
    root_ = std::make_unique<TqsXMLTreeviewExpandedState_Node>();
    // The expanded nodes must be recorded before the selection, because RememberSelection looks up
    // the focused node's ancestors in the new root_. It also replaces the raw pointers into the
    // former state tree, which died with the old root_.
    if (root->IsExpanded()) RememberExpanded(root, *root_);
    RememberSelection(tree);
}

void TqsXMLTreeviewExpandedState::RememberSelection(TqsCustomVirtualTreeview& tree) {
    selected_ = TqsSelectedNodeReference();
    treePath_.clear();
    statePath_.clear();
    TqsVirtualTreeNode* focused = tree.GetFocusedNode();
    if (!focused) return;
    selected_.FocusedRow = focused->GetAbsoluteTop();
    selected_.TopRow = tree.GetScrollTop();
    // Runs from the focused node up to the root, so index 0 is the focused node and the last entry
    // is the root. A restore goes by statePath_ instead, since the tree may have been reloaded and
    // its nodes replaced by then.
    for (TqsVirtualTreeNode* node = focused; node; node = node->GetParent()) treePath_.push_back(node);
    if (treePath_.size() <= 1 || !root_) return;
    // From the root's child down to the focused node's parent.
    TqsXMLTreeviewExpandedState_Node* state = root_.get();
    statePath_.push_back(state);
    // For a focused node two levels below the root, treePath_ has 3 entries and the loop visits
    // only index 1, its parent. With 2 entries it doesn't run, and the return above keeps size() -
    // 2 from wrapping. Each ancestor must have been expanded, or the lookup raises an internal
    // error.
    for (std::size_t i = treePath_.size() - 2; i >= 1; --i) {
        state = state->MustFindChildWithIndex(treePath_[i]->GetIndexInParent());
        statePath_.push_back(state);
    }
    selected_.ParentState = state;
    selected_.OwnState = state->FindChildWithIndex(focused->GetIndexInParent());
    // A collapsed focused node has no entry in the state tree, so its index and names are kept in
    // a separate copy.
    if (!selected_.OwnState)
        selected_.Standalone = TqsXMLTreeviewExpandedState_Node(focused->GetIndexInParent(), *ElementOfNode(focused));
}

// Expands what matches, then follows statePath_ by the indexes just found. nodeToFocus stays nil
// when nothing was saved or an ancestor was not found again; if only the focused node itself is
// gone, its parent takes the focus unless that is the root.
void TqsXMLTreeviewExpandedState::RestoreExpansion(TqsCustomVirtualTreeview& tree, TqsVirtualTreeNode*& nodeToFocus) {
    QS_ASSERT(tree.GetRoot(), kUnit);
    nodeToFocus = nullptr;
    if (!root_) return;
    tree.BeginUpdate();
    try {
        ExpandMatching(tree.GetRoot(), *root_);
    } catch (...) {
        tree.EndUpdate();
        throw;
    }
    tree.EndUpdate();
    if (statePath_.empty()) return;
    TqsVirtualTreeNode* node = tree.GetRoot();
    // Entry 0 is the root's own state, which has no index to look up, so the walk starts at 1.
    for (std::size_t i = 1; i < statePath_.size(); ++i) {
        const int found = statePath_[i]->FoundIndex;
        if (found < 0 || found >= node->GetChildCount()) return;
        node = node->GetChild(found);
    }
    const TqsXMLTreeviewExpandedState_Node* own = selected_.OwnState;
    const TqsXMLTreeviewExpandedState_Node& standalone = selected_.Standalone;
    if (own && own->FoundIndex >= 0 && own->FoundIndex < node->GetChildCount()) {
        nodeToFocus = node->GetChild(own->FoundIndex);
    } else if (!own && standalone.Index >= 0 && standalone.Index < node->GetChildCount() &&
               standalone.Matches(*ElementOfNode(node->GetChild(standalone.Index)))) {
        nodeToFocus = node->GetChild(standalone.Index);
    } else {
        nodeToFocus = node->IsRoot() ? nullptr : node;
    }
}

void TqsXMLTreeviewExpandedState::RestoreState(TqsCustomVirtualTreeview& tree, bool suppressFocusEvents) {
    WaitCursorScope wait;
    tree.BeginUpdate();
    try {
        TqsVirtualTreeNode* node = nullptr;
        RestoreExpansion(tree, node);
        // Without a remembered node to focus, the first top-level node takes the focus; an empty
        // tree is left without one.
        if (!node) node = tree.GetRoot()->GetFirstChild();
        if (node) {
            // Keeps the focused row at its old distance from the top of the view. If it was at 200
            // with the scroll at 150 and is now at 260, the new top is 260 + 150 - 200 = 210,
            // again 50 pixels above the row.
            const int topRow = node->GetAbsoluteTop() + selected_.TopRow - selected_.FocusedRow;
            int rowTop = 0;
            if (TqsVirtualTreeNode* top = tree.NodeNear(topRow + 2, rowTop)) tree.SetTopNode(top);
            TqsCustomVirtualTreeview::TBeforeChange before;
            TqsCustomVirtualTreeview::TAfterChange after;
            if (suppressFocusEvents) {
                // The tree's handlers change places with empty ones while the focus moves. Both
                // the normal and the exception path must swap them back, or they would be lost
                // with these locals.
                std::swap(before, tree.BeforeChange);
                std::swap(after, tree.AfterChange);
            }
            try {
                tree.SetFocusedNode(node);
            } catch (...) {
                if (suppressFocusEvents) {
                    std::swap(before, tree.BeforeChange);
                    std::swap(after, tree.AfterChange);
                }
                throw;
            }
            if (suppressFocusEvents) {
                std::swap(before, tree.BeforeChange);
                std::swap(after, tree.AfterChange);
            }
        }
    } catch (...) {
        tree.EndUpdate();
        throw;
    }
    tree.EndUpdate();
}

}  // namespace vessaro
