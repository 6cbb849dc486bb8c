#pragma once
// The five relation types registered under "ObjectModels/RelationTypes":
// Boolean, String, Integer and Interface make attributes, Association makes
// the two ends of an association. Each carries the texts the model API
// generator writes for its properties.

#include <string>

#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

class TSimpleDelphiRelationInfo final : public TInterfacedObject, public virtual IQ4X_DelphiRelationInfo {
public:
    TSimpleDelphiRelationInfo(std::string valueType, std::string getter, std::string setter, std::string interface);
    std::string GetValueTypeName(IQ4X_Property*) override { return valueType_; }
    std::string GetGetterName(IQ4X_Property*) override { return getter_; }
    std::string GetSetterName(IQ4X_Property*) override { return setter_; }
    std::string GetPropertyInterfaceName(IQ4X_Property*) override { return interface_; }

private:
    std::string valueType_, getter_, setter_, interface_;
};

// Answers by the kind of association end it is given.
class TAssociationDelphiRelationInfo final : public TInterfacedObject, public virtual IQ4X_DelphiRelationInfo {
public:
    std::string GetValueTypeName(IQ4X_Property* property) override;
    std::string GetGetterName(IQ4X_Property* property) override;
    std::string GetSetterName(IQ4X_Property* property) override;
    std::string GetPropertyInterfaceName(IQ4X_Property* property) override;
};

// One class per attribute type; Relation is the attribute class it makes.
template <class Tag, class Relation>
class RelationTypeAttribute final : public TInterfacedObject, public virtual Tag {
public:
    RelationTypeAttribute(std::string name, IntfPtr<IQ4X_DelphiRelationInfo> info)
        : name_(std::move(name)), info_(std::move(info)) {}
    IntfPtr<IQ4X_DelphiRelationInfo> GetDelphiRelationInfo() override { return info_; }
    std::string GetName() override { return name_; }
    void AddProperty(IQ4X_PropertyInfo* info) override;

private:
    std::string name_;
    IntfPtr<IQ4X_DelphiRelationInfo> info_;
};

class TQ4X_RelationType_Association final : public TInterfacedObject, public virtual IQ4X_PropertyType_Association {
public:
    TQ4X_RelationType_Association();
    IntfPtr<IQ4X_DelphiRelationInfo> GetDelphiRelationInfo() override { return info_; }
    std::string GetName() override { return "Association"; }
    // Makes the two ends (their classes chosen by the multiplicities) and
    // adds each to its own end's object type.
    void AddAssociation(IQ4X_AssocInfo* endA, IQ4X_AssocInfo* endB) override;

private:
    IntfPtr<IQ4X_DelphiRelationInfo> info_;
};

// The five relation types, in registration order.
IntfPtr<IQ4X_PropertyType> CreateBooleanRelationType();
IntfPtr<IQ4X_PropertyType> CreateStringRelationType();
IntfPtr<IQ4X_PropertyType> CreateIntegerRelationType();
IntfPtr<IQ4X_PropertyType> CreateInterfaceRelationType();
IntfPtr<IQ4X_PropertyType> CreateAssociationRelationType();

}  // namespace vessaro
