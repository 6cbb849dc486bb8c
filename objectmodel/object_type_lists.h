#pragma once
// The reference-counted lists of properties and of object types, in
// insertion order.

#include "framework/components/list_base.h"
#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

class TQ4X_PropertyList final : public TQ4XListBase, public virtual IQ4X_PropertyList {
public:
    bool Contains(IQ4X_Property* property) override;
    int GetCount() override { return TQ4XListBase::GetCount(); }
    IntfPtr<IQ4X_Property> GetItem(int index) override;
    void Add(IntfPtr<IQ4X_Property> property) override;
    // Without the flag a miss answers nil; with it, "Unable to find relation
    // named: <name>".
    IntfPtr<IQ4X_Property> FindByName(const std::string& name, bool mustFind) override;
};

class TQ4X_ObjectTypeList final : public TQ4XListBase, public virtual IQ4X_ObjectTypeList {
public:
    int GetCount() override { return TQ4XListBase::GetCount(); }
    IntfPtr<IQ4X_ObjectType> GetItem(int index) override;
    void Add(IntfPtr<IQ4X_ObjectType> type) override;
    bool Contains(IQ4X_ObjectType* type);
};

}  // namespace vessaro
