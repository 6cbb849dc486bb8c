/*
 * Carries what a handler needs to know about one run, in two unrelated classes: one for framework
 * actions, one for action-system actions. Both are plain stores: the caller fills them through the
 * setters before the run, and the handler reads them back. Interfaces are held counted, so they
 * live at least as long as the arguments do; the data object is the exception.
 */
#pragma once
// The argument objects of a framework action's run and of an action-system
// action's run by name.

#include "framework/actions/actions.h"
#include "framework/properties/property_interfaces.h"

namespace vessaro {

// The source is fixed at construction and has no setter. The other values start as nil or 0 until
// the invoking code sets them.
class TQ4XActionArgs final : public TInterfacedObject, public virtual IQ4XActionArgs {
public:
    // The source must be given.
    explicit TQ4XActionArgs(IntfPtr<IQ4XActionInfo> source);

    IntfPtr<IInterface> GetA() override { return a_; }
    void SetA(IntfPtr<IInterface> value) override { a_ = std::move(value); }
    int GetB() override { return b_; }
    void SetB(int value) override { b_ = value; }
    IntfPtr<IQ4XActionInfo> GetSource() override { return source_; }
    IntfPtr<IInterface> GetC() override { return c_; }
    IntfPtr<IqsInfoNode> GetInfoNode() override { return infoNode_; }
    void SetInfoNode(IntfPtr<IqsInfoNode> node) override { infoNode_ = std::move(node); }
    IntfPtr<IInterface> GetProject() override { return project_; }
    void SetProject(IntfPtr<IInterface> project) override { project_ = std::move(project); }
    IntfPtr<IInterface> GetD() override { return d_; }
    void SetD(IntfPtr<IInterface> value) override { d_ = std::move(value); }

private:
    IntfPtr<IInterface> a_;
    int b_ = 0;
    IntfPtr<IQ4XActionInfo> source_;
    IntfPtr<IInterface> c_;
    IntfPtr<IqsInfoNode> infoNode_;
    IntfPtr<IInterface> project_;
    IntfPtr<IInterface> d_;
};

// Serves runs by name and runs from a tree node alike; a run by name leaves the data object and
// the source node nil.
class TqsActionArgs final : public TInterfacedObject, public virtual IqsActionArgsEx {
public:
    IntfPtr<IInterface> GetData() override { return data_; }
    void SetData(IntfPtr<IInterface> data) override { data_ = std::move(data); }
    int GetTag() override { return tag_; }
    void SetTag(int tag) override { tag_ = tag; }
    IntfPtr<IInterface> GetContext() override { return context_; }
    void SetContext(IntfPtr<IInterface> context) override { context_ = std::move(context); }
    TObject* GetDataObject() override { return dataObject_; }
    void SetDataObject(TObject* object) override { dataObject_ = object; }
    IntfPtr<IqsGenericTreeNode> GetSourceNode() override;
    void SetSourceNode(IntfPtr<IqsGenericTreeNode> node) override;

private:
    int tag_ = 0;
    IntfPtr<IInterface> data_;
    IntfPtr<IInterface> context_;
    // A bare pointer: these arguments do not keep the object alive, so its owner must outlast
    // their use.
    TObject* dataObject_ = nullptr;
    IntfPtr<IInterface> sourceNode_;
};

// The arguments of an action run from a tree node: the node as source, its
// info node's context and data object.
IntfPtr<TqsActionArgs> MakeTreeNodeActionArgs(IntfPtr<IqsGenericTreeNode> node);

}  // namespace vessaro
