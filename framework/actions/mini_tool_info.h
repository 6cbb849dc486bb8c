#pragma once
// The information of a component of the category "MiniTools": the node class
// that shows the mini tool in its tree definition.

#include "foundation/base/guid.h"
#include "framework/actions/info_node_trees.h"

namespace vessaro {

class MiniToolInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{072D9372-6556-4040-87F0-3DFE709A767B}");
    virtual IntfPtr<IqsWriteableInfoNodeClass> GetNodeClass() = 0;
};

class TQ4XMiniToolInfo final : public TInterfacedObject, public virtual MiniToolInfo {
public:
    explicit TQ4XMiniToolInfo(IntfPtr<IqsWriteableInfoNodeClass> nodeClass) : nodeClass_(std::move(nodeClass)) {}
    IntfPtr<IqsWriteableInfoNodeClass> GetNodeClass() override { return nodeClass_; }

private:
    IntfPtr<IqsWriteableInfoNodeClass> nodeClass_;
};

}  // namespace vessaro
