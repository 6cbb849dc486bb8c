#pragma once
// An object: an instance of an object type holding its property values,
// one entry per relation; a link of its type's chain of instances.

#include <cstdint>
#include <string>
#include <vector>

#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

class TQ4X_Object final : public TInterfacedObject, public virtual IQ4X_Object_Internal, public virtual IOCLValue {
public:
    explicit TQ4X_Object(IntfPtr<IQ4X_ObjectType> type);

    std::string GetDisplayName() override;
    bool GetIntegerBasedValue(IQ4X_Property* relation, std::int32_t& value) override;
    bool GetObjectBasedValue(IQ4X_Property* relation, std::string& value) override;
    bool GetInterfaceBasedValue(IQ4X_Property* relation, IntfPtr<IInterface>& value) override;
    void SetIntegerBasedValue(IQ4X_Property* relation, std::int32_t value) override;
    void SetObjectBasedValue(IQ4X_Property* relation, const std::string& value) override;
    void SetInterfaceBasedValue(IQ4X_Property* relation, IntfPtr<IInterface> value) override;
    IntfPtr<IQ4X_ObjectType> GetObjectType() override { return type_; }
    std::uint8_t GetDeletionState() override { return deletionState_; }
    // Detaches or deletes what the object is related to, then leaves the
    // type's chain; the object leaves the chain and ends deleted even when a
    // relation fails (the failure is raised afterwards).
    void Delete() override;
    IntfPtr<IQ4X_Object> GetNext() override { return next_; }
    IntfPtr<IQ4X_Object> GetPrevious() override { return previous_; }
    void SetNext(IntfPtr<IQ4X_Object> next) override { next_ = std::move(next); }
    void SetPrevious(IntfPtr<IQ4X_Object> previous) override { previous_ = std::move(previous); }

    bool IsVoid() override { return false; }
    IntfPtr<IOCLType> GetType() override;
    std::string AsString() override { return GetDisplayName(); }
    IntfPtr<IOCLValue> IsEqualTo(IOCLValue* other) override;
    IntfPtr<IOCLValue> IsNotEqualTo(IOCLValue* other) override;

private:
    struct InterfaceBasedValue {
        IntfPtr<IQ4X_Property> relation;
        IntfPtr<IInterface> value;
    };
    struct ObjectOrIntegerBasedValue {
        IntfPtr<IQ4X_Property> relation;
        std::int32_t integer = 0;
        std::string text;
    };
    ObjectOrIntegerBasedValue* FindPlain(IQ4X_Property* relation);
    void AddPlain(ObjectOrIntegerBasedValue&& entry);
    void RemoveValues();

    IntfPtr<IQ4X_ObjectType> type_;
    std::uint8_t deletionState_ = kObjectLive;
    IntfPtr<IQ4X_Object> next_;
    IntfPtr<IQ4X_Object> previous_;
    std::vector<InterfaceBasedValue> interfaceValues_;
    std::vector<ObjectOrIntegerBasedValue> plainValues_;
};

}  // namespace vessaro
