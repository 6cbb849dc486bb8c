#pragma once
// Remembers which nodes of the element tree were expanded and which was
// focused, and restores that on the tree of a new parse by matching the
// elements' positions, interned names and display names, so a re-parse
// keeps the tree as the user left it where the document kept its shape.

#include <memory>
#include <string>
#include <vector>

#include "foundation/documents/namespaces.h"
#include "editors/treeview/virtual_treeview.h"

namespace vessaro {

class TSGML_element;

class TqsXMLTreeviewExpandedState_Node {
public:
    TqsXMLTreeviewExpandedState_Node() = default;
    // Records the element of the node at `index` under its parent.
    TqsXMLTreeviewExpandedState_Node(int index, const TSGML_element& element);
    // Same interned name and same display name as recorded.
    bool Matches(const TSGML_element& element) const;
    TqsXMLTreeviewExpandedState_Node* FindChildWithIndex(int index) const;
    TqsXMLTreeviewExpandedState_Node* MustFindChildWithIndex(int index) const;

    int Index = -1;
    std::string DisplayName;
    IntfPtr<IXMLNamespaceElement> InternedName;
    // Where the node was found again during a restore; -1 when it was not.
    int FoundIndex = -1;
    std::vector<std::unique_ptr<TqsXMLTreeviewExpandedState_Node>> Children;
};

struct TqsSelectedNodeReference {
    // Pixel rows of the tree: the focused node's row top and the scroll top.
    int FocusedRow = 0;
    int TopRow = 0;
    TqsXMLTreeviewExpandedState_Node* ParentState = nullptr;
    // The focused node's own state when it was expanded.
    TqsXMLTreeviewExpandedState_Node* OwnState = nullptr;
    // The focused node when it was not expanded (Index -1: none).
    TqsXMLTreeviewExpandedState_Node Standalone;
};

class IqsXMLTreeviewExpandedState : public virtual IInterface {
public:
    virtual void SaveState(TqsCustomVirtualTreeview& tree) = 0;
    virtual void RestoreExpansion(TqsCustomVirtualTreeview& tree, TqsVirtualTreeNode*& nodeToFocus) = 0;
    virtual void RestoreState(TqsCustomVirtualTreeview& tree, bool suppressFocusEvents) = 0;
};

class TqsXMLTreeviewExpandedState : public TInterfacedObject, public IqsXMLTreeviewExpandedState {
public:
    void SaveState(TqsCustomVirtualTreeview& tree) override;
    void RestoreExpansion(TqsCustomVirtualTreeview& tree, TqsVirtualTreeNode*& nodeToFocus) override;
    void RestoreState(TqsCustomVirtualTreeview& tree, bool suppressFocusEvents) override;

private:
    void RememberSelection(TqsCustomVirtualTreeview& tree);

    std::unique_ptr<TqsXMLTreeviewExpandedState_Node> root_;
    TqsSelectedNodeReference selected_;
    std::vector<TqsVirtualTreeNode*> treePath_;
    std::vector<TqsXMLTreeviewExpandedState_Node*> statePath_;
};

}  // namespace vessaro
