#pragma once
// Generic trees: one tree definition bound to one visual control (a tree
// control, one group of a group bar, or memory), with a visual node for every
// info node the tree builder makes. The builder and the explorer see only
// these interfaces; the tree builder's own interfaces are here too.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/actions/info_node_trees.h"
#include "framework/components/deep_release.h"

namespace vessaro {

class IqsGenericTree;

class IqsGenericTreeNode : public virtual IQ4XDeepReleaseable {
public:
    static constexpr TGUID IID = TGUID::Parse("{EA76A452-6D7D-11D4-9835-0080ADC83DCD}");
    // A root answers "Root" (a tree) or the group's caption.
    virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void DeleteChildren() = 0;
    // Nil for a root.
    virtual IntfPtr<IqsWriteableInfoNodeClass> GetNodeClass() = 0;
    virtual IntfPtr<IqsWriteableInfoNode> GetInfoNode() = 0;
    // A new last child showing the info node's class Text and images.
    virtual IntfPtr<IqsGenericTreeNode> AddChild(IqsWriteableInfoNode* node) = 0;
    virtual IqsGenericTree* GetTree() = 0;
    // Nil for a root and a top-level node of a group.
    virtual IntfPtr<IqsGenericTreeNode> GetParent() = 0;
    // The control's node or item; nil for a root.
    virtual void* GetControlNode() = 0;
    // This node when its class is the given one, else the first match among
    // its children, depth-first in display order; roots never match themselves.
    virtual IntfPtr<IqsGenericTreeNode> FindByNodeClass(IqsWriteableInfoNodeClass* nodeClass) = 0;
    virtual bool GetExpanded() = 0;
    virtual void SetExpanded(bool expanded) = 0;
    virtual int GetChildCount() = 0;
    virtual IntfPtr<IqsGenericTreeNode> GetChild(int index) = 0;
};

class IqsGenericTree : public virtual IQ4XDeepReleaseable {
public:
    static constexpr TGUID IID = TGUID::Parse("{25C27BB2-6DE6-11D4-9838-0080ADC83DCD}");
    // The control must be attached.
    virtual IntfPtr<IqsGenericTreeNode> GetRootNode() = 0;
    virtual void* GetControl() = 0;
    // Nil when nothing is selected.
    virtual IntfPtr<IqsGenericTreeNode> GetSelectedNode() = 0;
    // Nil does nothing.
    virtual void SelectNode(IqsGenericTreeNode* node) = 0;
    virtual IntfPtr<IqsInfoNodeTreeSchema> GetSchema() = 0;
    // A new root info node of the schema's root class, shown by the root wrapper.
    virtual void Attach(void* control, IntfPtr<IqsInfoNodeTreeSchema> schema) = 0;
    // Deletes every node; IsClearing holds meanwhile.
    virtual void Clear() = 0;
    virtual void Detach() = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual bool IsClearing() = 0;
};

class IqsGenericTrees : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{5A9DF1D4-871C-11D4-9883-0080ADC83DCD}");
    virtual void Add(IntfPtr<IqsGenericTree> tree) = 0;
    virtual IntfPtr<IqsGenericTree> GetItem(int index) = 0;
    virtual int GetCount() = 0;
};

// What dynamic cardinality handlers call once per node they want.
class IqsInfoNodeAdder : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{FE471637-711F-11D4-9841-0080ADC83DCD}");
    // A new node below the parent with that data object and context; its
    // subtree is built before the call returns.
    virtual IntfPtr<IqsWriteableInfoNode> AddNode(IqsWriteableInfoNode* parent, IqsWriteableInfoNodeClass* nodeClass,
                                                  TObject* dataObject, IntfPtr<IInterface> context) = 0;
};

class IqsInfoNodeTreeBuilder : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D60875B2-6FA0-11D4-983D-0080ADC83DCD}");
    // Deletes the node's visual children and builds them again, keeping the
    // node's expanded state, inside one update of the tree.
    virtual void RebuildSubTree(IqsWriteableInfoNode* node) = 0;
    virtual void BuildTree(IqsGenericTree* tree) = 0;
};

}  // namespace vessaro
