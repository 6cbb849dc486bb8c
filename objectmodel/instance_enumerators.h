#pragma once
// Enumerators over the instances of an object type, newest first, alone or
// with the instances of its subtypes.

#include <vector>

#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

class TQ4X_ObjectTypeInstanceEnumerator_NoSubTypes final : public TInterfacedObject,
                                                           public virtual IOCLObjectEnumerator {
public:
    explicit TQ4X_ObjectTypeInstanceEnumerator_NoSubTypes(IntfPtr<IQ4X_ObjectType> type);
    IntfPtr<IOCLValue> GetCurrent() override;
    // After the end, the next move starts again at the first instance.
    bool MoveNext() override;
    void Reset() override { current_.reset(); }
    IntfPtr<IQ4X_Object> GetCurrentObject() override;

private:
    IntfPtr<IQ4X_ObjectType> type_;
    IntfPtr<IQ4X_Object> current_;
};

// The type's own instances, then those of each type of its subtype closure
// (depth first, in the order of the subtype lists), each type once.
class TQ4X_ObjectTypeInstanceEnumerator_IncludeSubTypes final : public TInterfacedObject,
                                                                public virtual IOCLObjectEnumerator {
public:
    explicit TQ4X_ObjectTypeInstanceEnumerator_IncludeSubTypes(IntfPtr<IQ4X_ObjectType> type);
    IntfPtr<IOCLValue> GetCurrent() override;
    bool MoveNext() override;
    void Reset() override;
    IntfPtr<IQ4X_Object> GetCurrentObject() override;

private:
    std::vector<IntfPtr<IQ4X_ObjectType>> types_;
    int position_ = -1;  // index into types_; -1 reset
    IntfPtr<IOCLObjectEnumerator> current_;
};

}  // namespace vessaro
