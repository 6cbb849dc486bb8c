#pragma once
// What every generic tree shares, whatever control shows it: the control it
// is attached to, the tree definition, the root node of the definition's
// root class, and the clearing flag that holds while Clear runs.

#include <utility>

#include "foundation/base/errors.h"
#include "framework/actions/generic_trees.h"
#include "framework/actions/info_nodes.h"

namespace vessaro {

template <class Control>
class GenericTreeOn : public TInterfacedObject, public virtual IqsGenericTree {
public:
    void* GetControl() override { return control_; }
    IntfPtr<IqsInfoNodeTreeSchema> GetSchema() override { return schema_; }
    bool IsClearing() override { return clearing_; }

    IntfPtr<IqsGenericTreeNode> GetRootNode() override {
        QS_ASSERT(control_, unit_);
        return root_;
    }

    // The control outlives the attachment.
    void Attach(void* control, IntfPtr<IqsInfoNodeTreeSchema> schema) override {
        QS_ASSERT(control && schema, unit_);
        control_ = static_cast<Control*>(control);
        root_.reset();
        schema_ = std::move(schema);
        const IntfPtr<IqsWriteableInfoNodeClass> rootClass = schema_->GetRootClass();
        QS_ASSERT(rootClass, unit_);
        const IntfPtr<IqsWriteableInfoNode> rootNode(new TqsInfoNode(rootClass));
        root_ = MakeRoot(rootNode);
        rootNode->SetTreeNode(root_);
    }

    // Deletes every item of the control; the change events it causes see
    // IsClearing.
    void Clear() override {
        Control& control = Attached();
        const bool was = clearing_;
        clearing_ = true;
        try {
            ClearControl(control);
        } catch (...) {
            clearing_ = was;
            throw;
        }
        clearing_ = was;
    }

    void Detach() override {
        if (!control_) return;
        schema_.reset();
        control_ = nullptr;
        if (const IntfPtr<IqsGenericTreeNode> root = root_) {
            root_.reset();
            root->DeepRelease();
        }
    }

    void DeepRelease() override { Detach(); }

protected:
    explicit GenericTreeOn(const char* unit) : unit_(unit) {}

    // The root node over the definition's root info node, of the tree's own kind.
    virtual IntfPtr<IqsGenericTreeNode> MakeRoot(const IntfPtr<IqsWriteableInfoNode>& rootNode) = 0;
    virtual void ClearControl(Control& control) = 0;

    Control& Attached() {
        QS_ASSERT(control_, unit_);
        return *control_;
    }

    Control* control_ = nullptr;

private:
    const char* unit_;
    IntfPtr<IqsGenericTreeNode> root_;
    IntfPtr<IqsInfoNodeTreeSchema> schema_;
    bool clearing_ = false;
};

}  // namespace vessaro
