/*
 * Counting and enumerating ask the object type at each call, while the set's own OCL type is made
 * once in the constructor; a count taken earlier can therefore differ from what a later
 * enumeration yields.
 */
#pragma once
// The set of all instances of an object type (with its subtypes), read live.

#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

class TQ4X_ObjectType_OCLSetWrapper final : public TInterfacedObject, public virtual IOCLSetValue {
public:
    explicit TQ4X_ObjectType_OCLSetWrapper(IntfPtr<IQ4X_ObjectType> type);
    bool IsVoid() override { return false; }
    IntfPtr<IOCLType> GetType() override { return setType_; }
    std::string AsString() override;
    IntfPtr<IOCLValue> IsEqualTo(IOCLValue* other) override;
    IntfPtr<IOCLValue> IsNotEqualTo(IOCLValue* other) override;
    std::uint8_t GetCollectionKind() override { return kOCLSet; }
    std::int32_t GetCount() override { return type_->GetInstanceCount(true); }
    IntfPtr<IOCLEnumerator> GetEnumerator() override;

private:
    // Asserted non-null in the constructor, so the other methods use it unchecked.
    IntfPtr<IQ4X_ObjectType> type_;
    IntfPtr<IOCLType> setType_;
};

}  // namespace vessaro
