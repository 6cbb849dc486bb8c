/*
 * Builds a relation in three layers. The base keeps what every relation has and caches its OCL
 * type, the attribute layer adds the upper bound and the missing opposite end, and the final
 * classes choose a storage kind and offer typed access. The relation describes a property and
 * holds no object's value, so one instance serves all objects of a type, and its setters and
 * getters take the object as an argument.
 */
#pragma once
// Relations (the properties of object types): the common base with its
// program-wide ids, and the four attribute relations Boolean, String,
// Integer and Interface whose values are stored in the objects.

#include <cstdint>
#include <string>

#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

// Leaves the upper bound, the opposite property, the value kind and the OCL members to subclasses.
// The interface is a virtual base, so a class that reaches it by several paths still has one copy.
class TQ4X_Relation_Base : public TInterfacedObject, public virtual IQ4X_Property {
public:
    TQ4X_Relation_Base(std::string name, IntfPtr<IQ4X_PropertyType> propertyType, bool cascadeDelete);

    bool GetMultiplicityFlag() override { return true; }
    std::int32_t GetLowerbound() override { return lowerBound_; }
    // Stored as given, with no check against the upper bound.
    void SetLowerbound(std::int32_t n) override { lowerBound_ = n; }
    std::string GetName() override { return name_; }
    std::int32_t GetId() override { return id_; }
    IntfPtr<IQ4X_PropertyType> GetPropertyType() override { return propertyType_; }
    // Made by CreateOCLType on first use and kept.
    IntfPtr<IOCLType> GetOCLType() override;
    IntfPtr<IQ4X_ObjectType> GetOwnerSlot() override { return nullptr; }
    bool GetCascadeDelete() override { return cascadeDelete_; }

protected:
    // Reached through GetOCLType and must not return null. It cannot run from the base
    // constructor, because the subclass override is not in effect there.
    virtual IntfPtr<IOCLType> CreateOCLType() = 0;

private:
    std::string name_;
    std::int32_t id_;
    IntfPtr<IQ4X_PropertyType> propertyType_;
    bool cascadeDelete_;
    std::int32_t lowerBound_ = 0;
    // Null until the first GetOCLType call succeeds.
    IntfPtr<IOCLType> oclType_;
};

// An attribute leads to a plain value and not to another object, so there is no relation on the
// far side to keep in step.
class TQ4X_Relation_AttributeBase : public TQ4X_Relation_Base {
public:
    using TQ4X_Relation_Base::TQ4X_Relation_Base;
    std::int32_t GetUpperbound() override { return upperBound_; }
    void SetUpperbound(std::int32_t n) override { upperBound_ = n; }
    IntfPtr<IQ4X_Property> GetOppositeProperty() override { return nullptr; }

private:
    // The accessors read and write a single value whatever bound is set here.
    std::int32_t upperBound_ = 1;
};

class TQ4X_Relation_String final : public TQ4X_Relation_AttributeBase,
                                   public virtual IQ4X_ObjectBasedRelation_Internal,
                                   public virtual IQ4X_Property_String {
public:
    using TQ4X_Relation_AttributeBase::TQ4X_Relation_AttributeBase;
    // Has to agree with the accessors: this kind goes with GetObjectBasedValue and
    // SetObjectBasedValue on the object.
    std::uint8_t GetValueKind() override { return kObjectBasedValue; }
    IntfPtr<IOCLValue> GetOCLValue(IQ4X_Object* object) override;
    void RemoveObjectBasedValue(IQ4X_Object* object, std::string& value) override;
    // Empty when never set.
    std::string GetAsString(IQ4X_Object* object) override;
    void SetAsString(IQ4X_Object* object, const std::string& text) override;
    // The first object whose value equals the text ignoring case.
    IntfPtr<IQ4X_Object> FindObjectInEnumerator(IOCLObjectEnumerator* enumerator, const std::string& text) override;
    // Searches the type's instances through FindObjectInEnumerator, and gives null when none
    // matches.
    IntfPtr<IQ4X_Object> FindObject(IQ4X_ObjectType* type, const std::string& text) override;

protected:
    IntfPtr<IOCLType> CreateOCLType() override;
};

// Shares the integer storage with the Integer relation, so a truth value is kept as a number and
// converted on the way in and out.
class TQ4X_Relation_Boolean final : public TQ4X_Relation_AttributeBase, public virtual IQ4X_Property_Boolean {
public:
    using TQ4X_Relation_AttributeBase::TQ4X_Relation_AttributeBase;
    std::uint8_t GetValueKind() override { return kIntegerBasedValue; }
    IntfPtr<IOCLValue> GetOCLValue(IQ4X_Object* object) override;
    bool GetDefault() override { return default_; }
    // The default is applied on reading and is not copied into objects, so changing it also
    // changes the answer for existing objects that were never set.
    void SetDefault(bool value) override { default_ = value; }
    bool GetAsBoolean(IQ4X_Object* object) override;
    // Stored as -1 for true, 0 for false.
    void SetAsBoolean(IQ4X_Object* object, bool value) override;

protected:
    IntfPtr<IOCLType> CreateOCLType() override;

private:
    bool default_ = false;
};

class TQ4X_Relation_Integer final : public TQ4X_Relation_AttributeBase, public virtual IQ4X_Property_Integer {
public:
    using TQ4X_Relation_AttributeBase::TQ4X_Relation_AttributeBase;
    std::uint8_t GetValueKind() override { return kIntegerBasedValue; }
    IntfPtr<IOCLValue> GetOCLValue(IQ4X_Object* object) override;
    std::int32_t GetAsInteger(IQ4X_Object* object) override;
    void SetAsInteger(IQ4X_Object* object, std::int32_t value) override;

protected:
    IntfPtr<IOCLType> CreateOCLType() override;

private:
    // Returned for an object with no stored value, which therefore reads the same as one set to 0.
    std::int32_t default_ = 0;
};

class TQ4X_Relation_Interface final : public TQ4X_Relation_AttributeBase,
                                      public virtual IQ4X_InterfaceBasedRelation_Internal,
                                      public virtual IQ4X_Property_Interface {
public:
    using TQ4X_Relation_AttributeBase::TQ4X_Relation_AttributeBase;
    std::uint8_t GetValueKind() override { return kInterfaceBasedValue; }
    // Not supported: the not-implemented notice, then a silent stop.
    IntfPtr<IOCLValue> GetOCLValue(IQ4X_Object* object) override;
    // Empties the passed reference, and also the object's stored value when an object is given.
    void RemoveInterfaceBasedValue(IQ4X_Object* object, IntfPtr<IInterface>& value) override;
    IntfPtr<IInterface> GetAsInterface(IQ4X_Object* object) override;
    void SetAsInterface(IQ4X_Object* object, IntfPtr<IInterface> value) override;

protected:
    // Stops in the same way as GetOCLValue, so GetOCLType gives no type for this relation.
    IntfPtr<IOCLType> CreateOCLType() override;
};

// Appends the property to the type's own properties and makes the type's
// "Properties" component for its name.
void AddPropertyToType(IQ4X_ObjectType* type, IntfPtr<IQ4X_Property> property);

}  // namespace vessaro
