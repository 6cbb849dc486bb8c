#pragma once
// A table from the object types of one namespace to interfaces, indexed by
// each type's index in its namespace.

#include <vector>

#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

class TQ4X_ObjectTypeToInterfaceMap final : public TInterfacedObject, public virtual IQ4X_ObjectTypeToInterfaceMap {
public:
    TQ4X_ObjectTypeToInterfaceMap(IntfPtr<IQ4X_ObjectModelNamespace> nameSpace, int count);
    // A type of another namespace raises an error naming both.
    IntfPtr<IInterface> GetForType(IQ4X_ObjectType* type) override;
    IntfPtr<IInterface> GetForObject(IQ4X_Object* object) override;
    void SetForType(IQ4X_ObjectType* type, IntfPtr<IInterface> value) override;
    void SetForObject(IQ4X_Object* object, IntfPtr<IInterface> value) override;
    void Clear() override;

private:
    void Check(IQ4X_ObjectType* type);

    IntfPtr<IQ4X_ObjectModelNamespace> namespace_;
    std::vector<IntfPtr<IInterface>> entries_;
};

}  // namespace vessaro
